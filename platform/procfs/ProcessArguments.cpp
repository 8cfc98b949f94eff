#include "platform/procfs/ProcessArguments.h"

#include "platform/FileHead.h"

namespace orvix::procfs {

std::vector<std::string> ArgumentsOfProcess(long pid) {
  if (pid <= 0) return {};
  return SplitNulSeparated(FileHead("/proc/" + std::to_string(pid) + "/cmdline", 256 * 1024));
}

std::vector<std::string> SplitNulSeparated(const std::string& text) {
  std::vector<std::string> parts;
  for (std::size_t begin = 0; begin < text.size();) {
    const std::size_t end = text.find('\0', begin);
    parts.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  return parts;
}

}  // namespace orvix::procfs
