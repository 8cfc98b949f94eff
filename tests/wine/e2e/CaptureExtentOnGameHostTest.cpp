// On the game host under the real capture: snapshots that take only what a
// cycle can read give the same anchor, state, numbers and button points as
// whole-window snapshots, and are never read outside what they took.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/ResourceTemplates.h"
#include "platform/win32/Win32Desktop.h"
#include "screen/GameScreen.h"
#include "tests/support/GameReading.h"
#include "tests/support/win32/ProgramRunner.h"
#include "tests/support/win32/WaitFor.h"

using namespace orvix;
using namespace orvix::testing;

namespace {

void ExpectSame(const Reading& p, const Reading& w) {
  EXPECT_EQ(p.state, w.state);
  EXPECT_EQ(p.anchor, w.anchor);
  EXPECT_EQ(p.bet, w.bet);
  EXPECT_EQ(p.win, w.win);
  EXPECT_EQ(p.tokens, w.tokens);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(p.buttons[i], w.buttons[i]) << "button " << i;
}

}  // namespace

TEST(CaptureExtentOnGameHost, SameReadingsAsWholeWindowSnapshots) {
  if (!FileExists(DistDirectory() + "orvix-gamehost.exe")) GTEST_SKIP() << "orvix-gamehost.exe missing";
  struct Case {
    const char* options;
  } cases[] = {
      {"--x 0 --y 0 --width 1280 --height 1000"},
      {"--x 117 --y 63 --width 1025 --height 701"},
      {"--x 340 --y 200 --width 900 --height 660"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    GameHostProcess host(c.options);
    ASSERT_TRUE(host.Window()) << "the game host did not start";
    ASSERT_TRUE(BringToFront(host.Window()));
    win32::Win32Desktop desktop;
    win32::ResourceTemplates templates;
    GameScreen partGame(desktop, templates), wholeGame(desktop, templates);
    wholeGame.Screen().SetWholeWindowSnapshots(true);

    // The host draws its window a while after showing it: each looks until it has found the game.
    ASSERT_TRUE(WaitUntil([&] { return Read(wholeGame).state.size() == 5; })) << "waited for the game to be found";
    ASSERT_TRUE(WaitUntil([&] { return Read(partGame).state.size() == 5; })) << "waited for the game to be found";
    Reading p, w;
    for (int cycle = 0; cycle < 3; ++cycle) {
      w = Read(wholeGame);
      p = Read(partGame);
      ExpectSame(p, w);
    }
    EXPECT_EQ(w.state, "XXX1.");

    // A changed bet, read by both from pictures of one look of the game.
    host.PostClick(wholeGame.buttonPoints[1].x, wholeGame.buttonPoints[1].y);
    ASSERT_TRUE(host.WaitForLog("bet=2")) << "waited for the bet-one click";
    ASSERT_TRUE(WaitUntil([&] { return Read(wholeGame).state == "XXX2."; })) << "waited for the bet of 2 to show";
    w = Read(wholeGame);
    p = Read(partGame);
    ExpectSame(p, w);
    EXPECT_EQ(partGame.Screen().MissedReads(), 0);
    EXPECT_GT(w.tokens, 0);
  }
}
