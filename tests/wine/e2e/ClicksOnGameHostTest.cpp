// The click sequence against the game host: real SendInput clicks at the button
// points land on the game's buttons (the host's log names the button hit).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/BrowserFrame.h"
#include "platform/win32/ResourceTemplates.h"
#include "platform/win32/Win32Desktop.h"
#include "play/ButtonIndex.h"
#include "screen/GameScreen.h"
#include "play/PlayFlags.h"
#include "settings/OptionValues.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/ScopedPlayFlags.h"
#include "tests/support/win32/HostLog.h"
#include "tests/support/win32/ProgramRunner.h"
#include "tests/support/win32/WaitFor.h"

using namespace orvix;
using namespace orvix::testing;

namespace {

// AutoPlay in progress at the fastest speed, restored afterwards.
class ClicksOnGameHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FileExists(DistDirectory() + "orvix-gamehost.exe"))
      GTEST_SKIP() << "orvix-gamehost.exe missing in " << DistDirectory();
    CurrentPlayFlags().running = true;
    CurrentPlayFlags().singleStep = false;
    Options().PlaySpeed = 1;
  }

  // The game as the locator leaves it once it has found the host's anchor.
  static void LocateAtHostAnchor(GameScreen& game, const GameHostProcess& host) {
    game.gameWindow = win32::ToWindowId(host.Window());
    const Point anchor = refgame::BrowserFrame::AnchorInWindow();
    game.anchorX = anchor.x;
    game.anchorY = anchor.y;
    game.FillButtonPoints();
  }

  // Waits until the host has logged `count` clicks.
  static std::vector<HostClick> WaitForClicks(const GameHostProcess& host, std::size_t count) {
    WaitUntil([&] { return ClicksIn(host.Log()).size() >= count; });
    return ClicksIn(host.Log());
  }

  // The cursor's way back is checked with the test's own window (InputSynthesisOnWine):
  // under Wine the X server's echo of a move into another process's window reaches
  // that process late, as if the user had moved the mouse, and can put the cursor
  // back on a click point after the click sequence has restored it.
  win32::Win32Desktop desktop;
  win32::ResourceTemplates templates;

 private:
  ScopedOptions options_;
  ScopedPlayFlags flags_;
};

TEST_F(ClicksOnGameHost, EachButtonPointHitsItsButton) {
  GameHostProcess host("--x 50 --y 40 --width 1000 --height 680 --reel-ms 100");
  ASSERT_NE(host.Window(), nullptr) << host.Log();
  // The click sequence clicks only into the game window in front.
  ASSERT_TRUE(BringToFront(host.Window()));

  GameScreen game(desktop, templates);
  LocateAtHostAnchor(game, host);

  EXPECT_TRUE(game.PlayPresses({kButtonBetOne, kButtonBetMax, kButtonSpin}));

  const auto clicks = WaitForClicks(host, 3);
  ASSERT_EQ(clicks.size(), 3u) << host.Log();
  const int expected[] = {kButtonBetOne, kButtonBetMax, kButtonSpin};
  for (int i = 0; i < 3; ++i) {
    const Point point = game.buttonPoints[expected[i]];
    EXPECT_EQ(clicks[i].button, expected[i]) << host.Log();
    EXPECT_EQ(clicks[i].x, point.x) << "click " << i;
    EXPECT_EQ(clicks[i].y, point.y) << "click " << i;
  }
  EXPECT_TRUE(host.WaitForLog("spin bet=")) << host.Log();
}

TEST_F(ClicksOnGameHost, LocatedByTheProgramThenPlayed) {
  GameHostProcess host("--x 120 --y 60 --width 1000 --height 680");
  ASSERT_NE(host.Window(), nullptr) << host.Log();
  ASSERT_TRUE(BringToFront(host.Window()));

  // The locator walks its regions a cycle at a time until the host's picture is on screen.
  GameScreen game(desktop, templates);
  ASSERT_TRUE(WaitUntil([&] {
    game.FindGameArea();
    return game.IsLocated();
  })) << "the locator did not find the host's game";
  ASSERT_EQ(game.gameWindow, win32::ToWindowId(host.Window()));

  EXPECT_TRUE(game.PlayPresses({kButtonBetOne, kButtonBetOne}));
  const auto clicks = WaitForClicks(host, 2);
  ASSERT_EQ(clicks.size(), 2u) << host.Log();
  EXPECT_EQ(clicks[0].button, kButtonBetOne);
  EXPECT_EQ(clicks[1].button, kButtonBetOne);
  EXPECT_TRUE(host.WaitForLog("bet bet=3")) << host.Log();
}

TEST_F(ClicksOnGameHost, AHostBehindAnotherWindowGetsNoClick) {
  GameHostProcess host("--x 50 --y 40 --width 1000 --height 680");
  ASSERT_NE(host.Window(), nullptr) << host.Log();
  GameHostProcess other("--x 300 --y 200 --width 600 --height 400");
  ASSERT_NE(other.Window(), nullptr) << other.Log();
  ASSERT_TRUE(BringToFront(other.Window()));

  // Counts the input the click sequence sends: with none sent, no click can
  // arrive later, so the test need not wait for one that should not come.
  struct CountingDesktop : win32::Win32Desktop {
    int mouseEvents = 0;
    bool SendMouseInput(const MouseInput& input) override {
      ++mouseEvents;
      return Win32Desktop::SendMouseInput(input);
    }
  } counting;
  GameScreen game(counting, templates);
  LocateAtHostAnchor(game, host);
  ASSERT_FALSE(game.IsGameWindowForeground());

  EXPECT_TRUE(game.PlayPresses({kButtonBetOne, kButtonSpin}));
  EXPECT_EQ(counting.mouseEvents, 0);
  EXPECT_TRUE(ClicksIn(host.Log()).empty()) << host.Log();
  EXPECT_TRUE(ClicksIn(other.Log()).empty()) << other.Log();
}

}  // namespace
