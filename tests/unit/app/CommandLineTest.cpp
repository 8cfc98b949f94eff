// The command line of orvix: a table of good lines and what they ask for, and
// a table of bad ones and the one line that says what is wrong.
#include <gtest/gtest.h>

#include "app/linux/CommandLine.h"

using namespace orvix;
using namespace orvix::linuxapp;

namespace {

struct Good {
  std::vector<std::string> args;
  Command command;
  bool help;
  std::uint32_t waitSeconds;
  std::optional<double> minutes;
};

TEST(CommandLine, GoodLinesAskForTheirCommandAndOptions) {
  const Good table[] = {
      {{"scan"}, Command::Scan, false, 20, std::nullopt},
      {{"hint"}, Command::Hint, false, 20, std::nullopt},
      {{"hint", "--wait", "5"}, Command::Hint, false, 5, std::nullopt},
      {{"play-hint", "--wait", "3600"}, Command::PlayHint, false, 3600, std::nullopt},
      {{"autoplay"}, Command::AutoPlay, false, 20, std::nullopt},
      {{"autoplay", "--minutes", "3"}, Command::AutoPlay, false, 20, 3.0},
      {{"autoplay", "--minutes", "0.5", "--wait", "60"}, Command::AutoPlay, false, 60, 0.5},
      {{"autoplay", "--minutes", "1", "--minutes", "2"}, Command::AutoPlay, false, 20, 2.0},
      {{"--help"}, Command::None, true, 20, std::nullopt},
      {{"-h"}, Command::None, true, 20, std::nullopt},
      {{"help"}, Command::None, true, 20, std::nullopt},
      {{"help", "autoplay"}, Command::AutoPlay, true, 20, std::nullopt},
      {{"autoplay", "--help"}, Command::AutoPlay, true, 20, std::nullopt},
      // Help wins over a mistake on the same line.
      {{"hint", "--wait", "0", "-h"}, Command::Hint, true, 20, std::nullopt},
      {{"scan", "--bogus", "--help"}, Command::Scan, true, 20, std::nullopt},
  };
  for (const Good& row : table) {
    SCOPED_TRACE(::testing::PrintToString(row.args));
    const CommandLine line = ParseCommandLine(row.args);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.command, row.command);
    EXPECT_EQ(line.help, row.help);
    EXPECT_EQ(line.waitSeconds, row.waitSeconds);
    EXPECT_EQ(line.minutes, row.minutes);
    EXPECT_FALSE(line.version);
  }
}

TEST(CommandLine, ScanTakesTheOptionsOfOrvixScan) {
  const CommandLine line = ParseCommandLine(
      {"scan", "--explain", "--snapshot", "seen.bmp", "--cut", "998", "10", "20", "--cycles", "12", "--front"});
  ASSERT_EQ(line.error, "");
  EXPECT_EQ(line.command, Command::Scan);
  EXPECT_TRUE(line.scan.explain);
  EXPECT_EQ(line.scan.snapshotPath, "seen.bmp");
  EXPECT_EQ(line.scan.cutId, 998);
  EXPECT_EQ(line.scan.cutX, 10);
  EXPECT_EQ(line.scan.cutY, 20);
  EXPECT_EQ(line.scan.cycles, 12);
  EXPECT_TRUE(line.scan.front);
}

TEST(CommandLine, VersionIsAskedForAlone) {
  const CommandLine line = ParseCommandLine({"--version"});
  EXPECT_TRUE(line.version);
  EXPECT_EQ(line.error, "");
}

TEST(CommandLine, BadLinesSayWhatIsWrong) {
  const std::pair<std::vector<std::string>, std::string> table[] = {
      {{}, "no command given"},
      {{"play"}, "no such command: play"},
      {{"AUTOPLAY"}, "no such command: AUTOPLAY"},
      {{"--bogus"}, "unknown option: --bogus"},
      {{"help", "nothing"}, "no such command: nothing"},
      {{"autoplay", "--minutes"}, "--minutes needs a number of minutes greater than 0"},
      {{"autoplay", "--minutes", "0"}, "--minutes needs a number of minutes greater than 0"},
      {{"autoplay", "--minutes", "-1"}, "--minutes needs a number of minutes greater than 0"},
      {{"autoplay", "--minutes", "2x"}, "--minutes needs a number of minutes greater than 0"},
      {{"autoplay", "--minutes", "inf"}, "--minutes needs a number of minutes greater than 0"},
      {{"autoplay", "--minutes", "1e300"}, "--minutes needs a number of minutes greater than 0"},
      {{"hint", "--minutes", "3"}, "unknown option: --minutes"},
      {{"hint", "--wait"}, "--wait needs a number of seconds from 1 to 3600"},
      {{"hint", "--wait", "0"}, "--wait needs a number of seconds from 1 to 3600"},
      {{"hint", "--wait", "3601"}, "--wait needs a number of seconds from 1 to 3600"},
      {{"hint", "--wait", "99999999999999999999"}, "--wait needs a number of seconds from 1 to 3600"},
      {{"play-hint", "--wait", " 5"}, "--wait needs a number of seconds from 1 to 3600"},
      {{"hint", "extra"}, "unexpected argument: extra"},
      {{"scan", "--nope"}, "unknown argument: --nope"},
      {{"scan", "--cut", "998", "1"}, "--cut needs a template id and the window point X Y of its top-left corner"},
      {{"scan", "--desktop"}, "--desktop needs x11 or portal"},
      {{"autoplay", "--desktop", "wayland"}, "--desktop needs x11 or portal"},
      {{"--desktop", "X11", "hint"}, "--desktop needs x11 or portal"},
  };
  for (const auto& [args, error] : table) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const CommandLine line = ParseCommandLine(args);
    EXPECT_EQ(line.error, error);
    EXPECT_FALSE(line.help);
  }
}

// --desktop, of any command and anywhere on the line, and the choice without it.
TEST(CommandLine, DesktopIsNamedOrChosenBySession) {
  const std::pair<std::vector<std::string>, std::optional<DesktopKind>> named[] = {
      {{"scan", "--front", "--desktop", "portal"}, DesktopKind::Portal},
      {{"--desktop", "x11", "autoplay", "--minutes", "1"}, DesktopKind::X11},
      {{"hint", "--desktop", "x11", "--desktop", "portal"}, DesktopKind::Portal},
      {{"play-hint"}, std::nullopt},
  };
  for (const auto& [args, kind] : named) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const CommandLine line = ParseCommandLine(args);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.desktop, kind);
  }
  EXPECT_EQ(ParseCommandLine({"scan", "--front", "--desktop", "portal"}).scan.front, true);

  struct Session {
    std::optional<DesktopKind> named;
    const char* sessionType;
    const char* waylandDisplay;
    DesktopKind chosen;
  } sessions[] = {
      {std::nullopt, "wayland", "wayland-0", DesktopKind::Portal},
      {std::nullopt, "wayland", nullptr, DesktopKind::Portal},
      {std::nullopt, nullptr, "wayland-0", DesktopKind::Portal},
      {std::nullopt, "x11", "wayland-1", DesktopKind::Portal},  // a nested compositor's socket
      {std::nullopt, "x11", nullptr, DesktopKind::X11},
      {std::nullopt, "x11", "", DesktopKind::X11},
      {std::nullopt, nullptr, nullptr, DesktopKind::X11},
      {std::nullopt, "tty", nullptr, DesktopKind::X11},
      {DesktopKind::X11, "wayland", "wayland-0", DesktopKind::X11},
      {DesktopKind::Portal, "x11", nullptr, DesktopKind::Portal},
  };
  for (const Session& s : sessions)
    EXPECT_EQ(ChooseDesktop(s.named, s.sessionType, s.waylandDisplay), s.chosen)
        << (s.sessionType ? s.sessionType : "(unset)") << " " << (s.waylandDisplay ? s.waylandDisplay : "(unset)");
}

}  // namespace
