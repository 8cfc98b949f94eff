#include "platform/procfs/ProcessArguments.h"

#include "platform/FileHead.h"

namespace orvix::procfs {

std::vector<std::string> ArgumentsOfProcess(long pid) {
  if (pid <= 0) return {};
  const std::string commandLine = FileHead("/proc/" + std::to_string(pid) + "/cmdline", 256 * 1024);
  std::vector<std::string> args;
  for (std::size_t begin = 0; begin < commandLine.size();) {
    const std::size_t end = commandLine.find('\0', begin);
    args.push_back(commandLine.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  return args;
}

}  // namespace orvix::procfs
