#include "platform/procfs/ProfilePreferences.h"

#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <memory>
#include <vector>

#include "platform/FileHead.h"
#include "browser/FirefoxPreferences.h"
#include "platform/procfs/ProcessArguments.h"

namespace orvix::procfs {

namespace {

constexpr const char kLockName[] = "/.parentlock";

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

std::string ProfileFolderOfProcess(long pid) {
  if (pid <= 0) return {};
  const std::string proc = "/proc/" + std::to_string(pid);
  if (std::string named = ProfileFolderInArguments(ArgumentsOfProcess(pid)); !named.empty()) {
    if (named[0] == '/') return named;
    // A relative folder is the browser's, from where it was started.
    char cwd[PATH_MAX];
    const ssize_t length = readlink((proc + "/cwd").c_str(), cwd, sizeof cwd - 1);
    if (length <= 0) return {};
    return std::string(cwd, static_cast<std::size_t>(length)) + "/" + named;
  }
  // Else the profile's lock, which the process keeps open; of several, the
  // folder that holds preferences.
  std::unique_ptr<DIR, DirCloser> fds(opendir((proc + "/fd").c_str()));
  if (!fds) return {};
  std::string candidate;
  while (const dirent* entry = readdir(fds.get())) {
    if (entry->d_name[0] == '.') continue;
    char target[PATH_MAX];
    const std::string link = proc + "/fd/" + entry->d_name;
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    if (length <= 0) continue;
    const std::string path(target, static_cast<std::size_t>(length));
    const std::size_t lockSize = sizeof kLockName - 1;
    if (path.size() <= lockSize || path.compare(path.size() - lockSize, lockSize, kLockName) != 0) continue;
    const std::string folder = path.substr(0, path.size() - lockSize);
    if (Exists(folder + "/prefs.js") || Exists(folder + "/user.js")) return folder;
    if (candidate.empty()) candidate = folder;
  }
  return candidate;
}

std::string ProfilePreferenceOfProcess(long pid, const std::string& name) {
  return PreferenceInProfile(ProfileFolderOfProcess(pid), name);
}

}  // namespace orvix::procfs
