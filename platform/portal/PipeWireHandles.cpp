#include "platform/portal/PipeWireHandles.h"

#include <mutex>

namespace orvix::portal {

void InitPipeWire() {
  static std::once_flag once;
  std::call_once(once, [] { pw_init(nullptr, nullptr); });
}

}  // namespace orvix::portal
