#include "platform/procfs/ChromiumUserData.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "browser/ChromiumDefaultZoom.h"
#include "platform/procfs/ProcessArguments.h"

namespace orvix::procfs {

namespace {

// The folders the Linux builds keep their user data in, by program name.
struct DefaultFolder {
  const char* program;
  const char* folder;
};
constexpr DefaultFolder kDefaults[] = {
    {"chromium", "chromium"},
    {"chromium-browser", "chromium"},
    {"chrome", "google-chrome"},
    {"google-chrome", "google-chrome"},
    {"google-chrome-stable", "google-chrome"},
    {"google-chrome-beta", "google-chrome-beta"},
    {"google-chrome-unstable", "google-chrome-unstable"},
    {"msedge", "microsoft-edge"},
    {"microsoft-edge", "microsoft-edge"},
    {"brave", "BraveSoftware/Brave-Browser"},
};

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string ChromiumUserDataFolder(const std::vector<std::string>& arguments, const std::string& workingFolder,
                                   const std::string& configHome) {
  if (arguments.empty()) return {};
  const std::string named = ChromiumSwitch(arguments, "user-data-dir");
  if (!named.empty()) {
    if (named[0] == '/') return named;
    // Relative to where the browser was started, not to us.
    return workingFolder.empty() ? std::string() : workingFolder + "/" + named;
  }
  if (configHome.empty()) return {};
  const std::string program = BaseName(arguments[0]);
  for (const DefaultFolder& d : kDefaults)
    if (program == d.program) return configHome + "/" + d.folder;
  return {};
}

std::string ChromiumUserDataOfProcess(long pid) {
  if (pid <= 0) return {};
  const std::vector<std::string> arguments = ArgumentsOfProcess(pid);
  char cwd[PATH_MAX];
  const ssize_t length = readlink(("/proc/" + std::to_string(pid) + "/cwd").c_str(), cwd, sizeof cwd - 1);
  const std::string working = length > 0 ? std::string(cwd, static_cast<std::size_t>(length)) : std::string();
  std::string configHome;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') configHome = xdg;
  else if (const char* home = std::getenv("HOME"); home && home[0] == '/') configHome = std::string(home) + "/.config";
  return ChromiumUserDataFolder(arguments, working, configHome);
}

}  // namespace orvix::procfs
