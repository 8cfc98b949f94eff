#include "platform/procfs/RunningBrowsers.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/FileHead.h"
#include "platform/procfs/ProcessArguments.h"

namespace orvix::procfs {

namespace {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

// The value of NAME in a NUL-separated environment; nothing when unset.
std::optional<std::string> Variable(const std::vector<std::string>& environment, const std::string& name) {
  for (const std::string& v : environment)
    if (v.size() > name.size() && v.compare(0, name.size(), name) == 0 && v[name.size()] == '=')
      return v.substr(name.size() + 1);
  return std::nullopt;
}

// Whether a process may be one of the session's: none of the session's
// variables set otherwise, and no X display without the session's Wayland
// one (an X program started outside it). An environment that tells nothing
// counts: Chromium writes its long command line over its own.
bool InSession(const std::string& environment, const SessionEnvironment& session) {
  const std::vector<std::string> variables = SplitNulSeparated(environment);
  bool sameWayland = false;
  for (const auto& [name, value] : session) {
    const std::optional<std::string> set = Variable(variables, name);
    if (set && *set != value) return false;
    if (set && name == "WAYLAND_DISPLAY") sameWayland = true;
  }
  return sameWayland || !Variable(variables, "DISPLAY");
}

}  // namespace

std::vector<RunningBrowser> RunningBrowsers(const std::string& procRoot, const SessionEnvironment& session) {
  std::vector<RunningBrowser> found;
  std::unique_ptr<DIR, DirCloser> dir(opendir(procRoot.c_str()));
  if (!dir) return found;
  const uid_t self = getuid();
  while (const dirent* entry = readdir(dir.get())) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    const std::string folder = procRoot + "/" + entry->d_name;
    struct stat info = {};
    // Another user's browser is not the one this user sees.
    if (stat(folder.c_str(), &info) != 0 || info.st_uid != self) continue;
    const std::optional<BrowserEngine> engine = BrowserMainProcess(SplitNulSeparated(FileHead(folder + "/cmdline", 64 * 1024)));
    if (!engine) continue;
    if (!session.empty() && !InSession(FileHead(folder + "/environ", 1024 * 1024), session)) continue;
    found.push_back(RunningBrowser{*engine, pid});
  }
  std::sort(found.begin(), found.end(), [](const RunningBrowser& a, const RunningBrowser& b) { return a.pid < b.pid; });
  return found;
}

std::optional<RunningBrowser> SoleBrowser(const std::vector<RunningBrowser>& running) {
  if (running.empty()) return std::nullopt;
  const BrowserEngine engine = running.front().engine;
  for (const RunningBrowser& b : running)
    if (b.engine != engine) return std::nullopt;
  return RunningBrowser{engine, running.size() == 1 ? running.front().pid : 0};
}

}  // namespace orvix::procfs
