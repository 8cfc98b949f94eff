#include "platform/procfs/ProgramVersion.h"

#include <unistd.h>

#include <climits>

#include "browser/MozillaVersion.h"

namespace orvix::procfs {

std::string ProgramVersionOfProcess(long pid) {
  if (pid <= 0) return {};
  char target[PATH_MAX];
  const std::string link = "/proc/" + std::to_string(pid) + "/exe";
  const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
  if (length <= 0) return {};
  const std::string executable(target, static_cast<std::size_t>(length));
  const std::size_t slash = executable.rfind('/');
  if (slash == std::string::npos) return {};
  return VersionBesideExecutable(executable.substr(0, slash + 1));
}

}  // namespace orvix::procfs
