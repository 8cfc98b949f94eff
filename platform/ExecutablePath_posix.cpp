#include <unistd.h>

#include <vector>

#include "platform/ModulePath.h"

namespace orvix {

std::string ExecutablePath() {
  // Start at the classic 260 characters and grow while the name does not fit.
  for (std::size_t size = 260; size <= 32768; size *= 2) {
    std::vector<char> buffer(size);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), size);
    if (length <= 0) return {};
    if (static_cast<std::size_t>(length) < size) return std::string(buffer.data(), static_cast<std::size_t>(length));
  }
  return {};
}

char PathSeparator() { return '/'; }

}  // namespace orvix
