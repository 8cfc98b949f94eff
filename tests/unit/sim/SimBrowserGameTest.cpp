#include "sim/SimBrowserGame.h"

#include <gtest/gtest.h>

#include "tests/support/GameReadingSupport.h"
#include "game/GameLayout.h"

using namespace orvix;
namespace layout = orvix::refgame::layout;

namespace {

refgame::GameModel::Config Fast() {
  refgame::GameModel::Config c;
  c.reelTimeMs = 200;
  return c;
}

void ClickAt(SimDesktop& desktop, Point screen) {
  desktop.SetCursor(screen);
  desktop.SendMouseInput(MouseInput{0, 0, 0, kMouseLeftDown});
  desktop.SendMouseInput(MouseInput{0, 0, 0, kMouseLeftUp});
}

void CtrlKey(SimDesktop& desktop, int vk) {
  desktop.SendKeyInput(KeyInput{kVkControl, 0, 0});
  desktop.SendKeyInput(KeyInput{static_cast<std::uint16_t>(vk), 0, 0});
  desktop.SendKeyInput(KeyInput{static_cast<std::uint16_t>(vk), 0, kKeyUp});
  desktop.SendKeyInput(KeyInput{kVkControl, 0, kKeyUp});
}

// Whether the fallback template is found with its centre at the anchor's screen point.
bool AnchorVisibleAt(SimDesktop& desktop, Point screenAnchor) {
  CxImage area;
  desktop.CaptureScreen({screenAnchor.x - 40, screenAnchor.y - 40, screenAnchor.x + 40, screenAnchor.y + 40}, area);
  Point p;
  return orvix::testing::Find(area, orvix::testing::LoadTemplate(157), 25, p) && p == Point{40, 40};
}

}  // namespace

TEST(SimBrowserGame, IsABrowserWindowShowingTheGame) {
  SimDesktop desktop;
  SimBrowserGame game(desktop, {100, 50, 1124, 690}, Fast());
  EXPECT_EQ(desktop.WindowClass(game.Window(), 100), "Chrome_WidgetWin_1");
  EXPECT_FALSE(desktop.WindowTitle(game.Window(), 250).empty());
  const Point anchor = SimBrowserGame::AnchorInWindow();
  EXPECT_TRUE(AnchorVisibleAt(desktop, {100 + anchor.x, 50 + anchor.y}));
}

TEST(SimBrowserGame, ClicksOnButtonsReachTheModelOnTheVirtualClock) {
  SimDesktop desktop;
  SimBrowserGame game(desktop, {100, 50, 1124, 690}, Fast());
  const Point a{100 + SimBrowserGame::AnchorInWindow().x, 50 + SimBrowserGame::AnchorInWindow().y};
  ClickAt(desktop, layout::Offset(layout::kBetOnePoint, a));
  EXPECT_EQ(game.Model().Bet(), 2);
  ClickAt(desktop, layout::Offset(layout::kSpinPoint, a));
  EXPECT_TRUE(game.Model().Spinning());
  EXPECT_EQ(game.Model().Tokens(), 98);
  desktop.Advance(199);
  ClickAt(desktop, layout::Offset(layout::kBetOnePoint, a));  // dark while the reels turn
  EXPECT_EQ(game.Model().Bet(), 2);
  desktop.Advance(1);
  ClickAt(desktop, {a.x + 400, a.y});  // no button there
  EXPECT_FALSE(game.Model().Spinning());
  ASSERT_EQ(game.Clicks().size(), 4u);
  EXPECT_EQ(game.Clicks()[0].button, 1);
  EXPECT_EQ(game.Clicks()[0].windowPoint, layout::Offset(layout::kBetOnePoint, SimBrowserGame::AnchorInWindow()));
  EXPECT_EQ(game.Clicks()[1].button, 0);
  EXPECT_EQ(game.Clicks()[3].button, -1);
  ASSERT_GE(game.Log().size(), 5u);
  EXPECT_EQ(game.Log()[1], "bet bet=2 tokens=100");
  EXPECT_EQ(game.Log()[3], "spin bet=2 tokens=98");
}

TEST(SimBrowserGame, ControlKeysZoomTheForegroundGame) {
  SimDesktop desktop;
  SimBrowserGame game(desktop, {0, 0, 1200, 800}, Fast(), 125);
  const Point a = SimBrowserGame::AnchorInWindow();
  EXPECT_FALSE(AnchorVisibleAt(desktop, a));
  desktop.SetForegroundWindow(game.Window());
  CtrlKey(desktop, kVk0);
  EXPECT_EQ(game.Zoom(), 100);
  EXPECT_TRUE(AnchorVisibleAt(desktop, a));
  CtrlKey(desktop, 0xBB);
  EXPECT_EQ(game.Zoom(), 110);
  CtrlKey(desktop, 0xBD);
  CtrlKey(desktop, 0xBD);
  EXPECT_EQ(game.Zoom(), 90);
  EXPECT_FALSE(AnchorVisibleAt(desktop, a));
  // Without the control key a 0 changes nothing.
  desktop.SendKeyInput(KeyInput{kVk0, 0, 0});
  EXPECT_EQ(game.Zoom(), 90);
}
