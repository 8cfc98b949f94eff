// The browsers /proc shows running: which process is a browser's main one,
// a scanned process tree, and the one browser taken where only one engine runs.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/procfs/RunningBrowsers.h"
#include "tests/support/ScratchDirectory.h"

using namespace orvix;
using namespace orvix::procfs;

namespace {

TEST(RunningBrowsers, MainProcessesAreKnownByProgramAndArguments) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<BrowserEngine> engine;
  } cases[] = {
      {{"/usr/lib/chromium/chromium", "--user-data-dir=/tmp/p", "http://localhost/"}, BrowserEngine::Chromium},
      {{"/usr/lib/chromium/chromium", "--type=renderer", "--lang=en-US"}, std::nullopt},
      {{"/usr/lib/chromium/chromium", "--type=zygote"}, std::nullopt},
      {{"/opt/google/chrome/chrome"}, BrowserEngine::Chromium},
      {{"google-chrome-stable", "--ozone-platform=wayland"}, BrowserEngine::Chromium},
      {{"/opt/microsoft/msedge/msedge"}, BrowserEngine::Chromium},
      {{"/usr/lib/firefox-esr/firefox-esr", "-P", "game"}, BrowserEngine::Firefox},
      {{"/usr/lib/firefox-esr/firefox-esr", "-contentproc", "-childID", "1"}, std::nullopt},
      {{"/snap/firefox/4000/usr/lib/firefox/firefox"}, BrowserEngine::Firefox},
      {{"librewolf"}, BrowserEngine::Firefox},
      // The names the browsers' packages start them by (their launch scripts
      // keep the name they were called by: exec -a "$0").
      {{"/usr/bin/chromium-browser"}, BrowserEngine::Chromium},
      {{"/usr/bin/google-chrome"}, BrowserEngine::Chromium},
      {{"/usr/bin/google-chrome-beta"}, BrowserEngine::Chromium},
      {{"/usr/bin/google-chrome-unstable"}, BrowserEngine::Chromium},
      {{"/usr/bin/microsoft-edge"}, BrowserEngine::Chromium},
      {{"/usr/bin/microsoft-edge-stable"}, BrowserEngine::Chromium},
      {{"/opt/brave.com/brave/brave"}, BrowserEngine::Chromium},
      {{"/usr/bin/brave-browser"}, BrowserEngine::Chromium},
      {{"/usr/bin/vivaldi"}, BrowserEngine::Chromium},
      {{"/opt/vivaldi/vivaldi-bin"}, BrowserEngine::Chromium},
      {{"/usr/lib/x86_64-linux-gnu/opera/opera"}, BrowserEngine::Chromium},
      {{"/usr/lib/firefox/firefox-bin"}, BrowserEngine::Firefox},
      {{"/opt/firefox-developer-edition/firefox-developer-edition"}, BrowserEngine::Firefox},
      {{"/usr/lib/waterfox/waterfox"}, BrowserEngine::Firefox},
      {{"/usr/lib/floorp/floorp"}, BrowserEngine::Firefox},
      // As Chromium rewrites its own: one string.
      {{"/usr/lib/chromium/chromium --ozone-platform=wayland --kiosk http://127.0.0.1:8000/?seed=7"},
       BrowserEngine::Chromium},
      {{"/usr/lib/chromium/chromium --type=renderer --lang=en-US"}, std::nullopt},
      {{"/usr/bin/bash", "chromium"}, std::nullopt},
      {{"/usr/lib/chromium/chrome_crashpad_handler"}, std::nullopt},
      {{"chromium-wrapper"}, std::nullopt},
      {{""}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BrowserMainProcess(c.arguments), c.engine) << ::testing::PrintToString(c.arguments);
}

TEST(RunningBrowsers, AProcessTreeGivesItsMainProcessesInOrder) {
  orvix::testing::ScratchDirectory proc;
  const auto process = [&](const std::string& pid, const std::string& cmdline) {
    std::filesystem::create_directories(proc.Path() / pid);
    std::ofstream(proc.Path() / pid / "cmdline", std::ios::binary) << cmdline;
  };
  process("4711", std::string("/usr/lib/firefox-esr/firefox-esr\0-contentproc\0", 46));
  process("4700", std::string("/usr/lib/firefox-esr/firefox-esr\0--new-instance\0", 48));
  process("812", std::string("/usr/lib/chromium/chromium\0--type=gpu-process\0", 46));
  process("95", std::string("/usr/lib/chromium/chromium\0--no-first-run\0", 42));
  process("7", std::string("bash\0", 5));
  process("self", std::string("/usr/lib/chromium/chromium\0", 27));  // not a process id
  process("12x", std::string("/usr/lib/chromium/chromium\0", 27));
  std::filesystem::create_directories(proc.Path() / "300");  // a process gone since: no cmdline

  EXPECT_EQ(RunningBrowsers(proc.Path().string()),
            (std::vector<RunningBrowser>{{BrowserEngine::Chromium, 95}, {BrowserEngine::Firefox, 4700}}));
  EXPECT_TRUE(RunningBrowsers((proc.Path() / "missing").string()).empty());
}

// Only the browsers of this session: the same display and runtime folder.
TEST(RunningBrowsers, TheSessionsEnvironmentPicksItsOwnBrowsers) {
  orvix::testing::ScratchDirectory proc;
  const auto process = [&](const std::string& pid, const std::string& cmdline, const std::string& environ) {
    std::filesystem::create_directories(proc.Path() / pid);
    std::ofstream(proc.Path() / pid / "cmdline", std::ios::binary) << cmdline;
    if (!environ.empty()) std::ofstream(proc.Path() / pid / "environ", std::ios::binary) << environ;
  };
  const std::string chromium("/usr/lib/chromium/chromium\0", 27);
  const std::string firefox("firefox-esr\0", 12);
  using namespace std::string_literals;
  process("10", chromium, "HOME=/root\0WAYLAND_DISPLAY=wayland-0\0XDG_RUNTIME_DIR=/run/user/1000\0"s);
  process("20", firefox, "DISPLAY=:5\0XDG_RUNTIME_DIR=/run/user/1000\0"s);             // an X display
  process("30", firefox, "WAYLAND_DISPLAY=wayland-0\0XDG_RUNTIME_DIR=/tmp/other\0"s);  // another session
  process("40", firefox, "WAYLAND_DISPLAY=wayland-00\0XDG_RUNTIME_DIR=/run/user/1000\0"s);
  process("45", firefox, "DISPLAY=:0\0WAYLAND_DISPLAY=wayland-0\0XDG_RUNTIME_DIR=/run/user/1000\0"s);  // XWayland
  process("50", chromium, "--no-first-run --user-data-dir=/tmp/p"s);  // written over: it tells nothing
  process("60", chromium, "");  // no environment to read

  const SessionEnvironment session{{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}};
  EXPECT_EQ(RunningBrowsers(proc.Path().string(), session),
            (std::vector<RunningBrowser>{{BrowserEngine::Chromium, 10}, {BrowserEngine::Firefox, 45},
                                         {BrowserEngine::Chromium, 50}, {BrowserEngine::Chromium, 60}}));
  process("45", std::string("bash\0", 5), "");
  EXPECT_EQ(SoleBrowser(RunningBrowsers(proc.Path().string(), session)), (RunningBrowser{BrowserEngine::Chromium, 0}));
  EXPECT_EQ(RunningBrowsers(proc.Path().string()).size(), 6u);
  EXPECT_EQ(SoleBrowser(RunningBrowsers(proc.Path().string())), std::nullopt);
}

TEST(RunningBrowsers, OneEngineGivesTheBrowserAndItsProcessWhenThereIsOne) {
  using B = RunningBrowser;
  const auto chromium = BrowserEngine::Chromium;
  const auto firefox = BrowserEngine::Firefox;
  struct Case {
    std::vector<B> running;
    std::optional<B> sole;
  } cases[] = {
      {{}, std::nullopt},
      {{{chromium, 95}}, B{chromium, 95}},
      {{{firefox, 40}}, B{firefox, 40}},
      {{{chromium, 95}, {chromium, 120}}, B{chromium, 0}},  // two profiles: whose settings is unknown
      {{{chromium, 95}, {firefox, 120}}, std::nullopt},
      {{{firefox, 5}, {firefox, 6}, {chromium, 7}}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SoleBrowser(c.running), c.sole) << c.running.size();
}

}  // namespace
