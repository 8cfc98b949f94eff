// The user's own browsers as /proc shows them running. A desktop that names
// no window's process (a Wayland monitor through the portal) knows the
// browser that shows the game only this way: by what runs.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "browser/BrowserPrograms.h"
#include "platform/StoredDefaultZoom.h"

namespace orvix::procfs {

// One browser's main process (not its renderers, GPU or content processes).
struct RunningBrowser {
  BrowserEngine engine = BrowserEngine::Chromium;
  long pid = 0;
  friend bool operator==(const RunningBrowser&, const RunningBrowser&) = default;
};

// Environment variables that a process which sets them must have with these
// values to count as one of this session's (its WAYLAND_DISPLAY and
// XDG_RUNTIME_DIR, say): a browser on another display of the same user shows
// nothing here. With WAYLAND_DISPLAY among them, a process on an X display
// only is another session's too.
using SessionEnvironment = std::vector<std::pair<std::string, std::string>>;

// The main processes of browsers that run as this user under `procRoot`
// ("/proc") in the session `session` names (empty: any), lowest process id first.
std::vector<RunningBrowser> RunningBrowsers(const std::string& procRoot = "/proc",
                                            const SessionEnvironment& session = {});

// The browser to take for the game, where only one engine runs: its main
// process when there is just one (whose profile can then be read), else pid
// 0. Nothing when none runs or both engines do.
std::optional<RunningBrowser> SoleBrowser(const std::vector<RunningBrowser>& running);

}  // namespace orvix::procfs
