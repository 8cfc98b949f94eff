// The user data folder of a running Chromium on Linux: --user-data-dir, else
// each build's own default under the config folder, as Chromium's "User Data
// Directory" notes give them (~/.config/chromium, google-chrome,
// google-chrome-beta, google-chrome-unstable; Edge's microsoft-edge, Brave's
// BraveSoftware/Brave-Browser).
#include "platform/procfs/ChromiumUserData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using orvix::procfs::ChromiumUserDataFolder;

namespace {

TEST(ChromiumUserData, TheNamedFolderElseTheBuildsDefault) {
  const std::string config = "/home/ann/.config", working = "/home/ann/games";
  struct Case {
    std::vector<std::string> arguments;
    std::string workingFolder, configHome;
    std::string folder;
  } cases[] = {
      {{"/usr/lib/chromium/chromium"}, working, config, "/home/ann/.config/chromium"},
      {{"/usr/bin/chromium-browser"}, working, config, "/home/ann/.config/chromium"},
      {{"/opt/google/chrome/chrome"}, working, config, "/home/ann/.config/google-chrome"},
      {{"/usr/bin/google-chrome"}, working, config, "/home/ann/.config/google-chrome"},
      {{"/usr/bin/google-chrome-stable"}, working, config, "/home/ann/.config/google-chrome"},
      {{"/usr/bin/google-chrome-beta"}, working, config, "/home/ann/.config/google-chrome-beta"},
      {{"/usr/bin/google-chrome-unstable"}, working, config, "/home/ann/.config/google-chrome-unstable"},
      {{"/opt/microsoft/msedge/msedge"}, working, config, "/home/ann/.config/microsoft-edge"},
      {{"/usr/bin/microsoft-edge"}, working, config, "/home/ann/.config/microsoft-edge"},
      {{"/opt/brave.com/brave/brave"}, working, config, "/home/ann/.config/BraveSoftware/Brave-Browser"},
      // The folder named, the last one given; a relative one from where the browser started.
      {{"/usr/lib/chromium/chromium", "--user-data-dir=/tmp/p"}, working, config, "/tmp/p"},
      {{"chromium", "--user-data-dir=/tmp/a", "--user-data-dir=/tmp/b"}, working, config, "/tmp/b"},
      {{"chromium", "--user-data-dir=profiles/x"}, working, config, "/home/ann/games/profiles/x"},
      {{"chromium", "--user-data-dir=profiles/x"}, "", config, ""},
      {{"some-fork", "--user-data-dir=/tmp/p"}, working, "", "/tmp/p"},
      // Nothing known: a program without a known default, no config folder, no arguments.
      {{"/usr/bin/some-fork"}, working, config, ""},
      {{"/usr/lib/chromium/chromium"}, working, "", ""},
      {{}, working, config, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments) + " in " + c.workingFolder + " with " + c.configHome);
    EXPECT_EQ(ChromiumUserDataFolder(c.arguments, c.workingFolder, c.configHome), c.folder);
  }
}

}  // namespace
