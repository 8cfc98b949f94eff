#include <windows.h>

#include <vector>

#include "platform/ModulePath.h"

namespace orvix {

std::string ExecutablePath() {
  // Start at the classic 260 characters and grow while the name does not fit.
  for (std::size_t size = 260; size <= 32768; size *= 2) {
    std::vector<char> buffer(size);
    const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(size));
    if (length == 0) return {};
    if (length < size) return std::string(buffer.data(), length);
  }
  return {};
}

char PathSeparator() { return '\\'; }

}  // namespace orvix
