// A desktop that lists no windows and shows its monitor whole (Wayland through
// the portal): the game is looked for on the monitor and read there, clicks
// land on the browser under the point, and the zoom keys are left to the user.
#include <gtest/gtest.h>

#include <memory>

#include "game/GameLayout.h"
#include "play/ButtonIndex.h"
#include "play/PlayFlags.h"
#include "screen/GameScreen.h"
#include "screen/ZoomReset.h"
#include "sim/SimBrowserGame.h"
#include "sim/SimDesktop.h"
#include "tests/support/ScopedPlayFlags.h"

using namespace orvix;

namespace {

constexpr WindowRect kBrowserRect{230, 140, 1330, 960};

class MonitorWithoutWindows : public ::testing::Test {
 protected:
  SimBrowserGame& Open(int zoom = 100) {
    browser = std::make_unique<SimBrowserGame>(desktop, kBrowserRect, refgame::GameModel::Config{}, zoom);
    desktop.listsWindows = false;
    desktop.monitorBrowser = browser->Window();
    return *browser;
  }

  // Search cycles until located and confirmed; false when that takes more than `limit`.
  bool Locate(int limit = 8) {
    for (int i = 0; i < limit; ++i) {
      if (game.FindGameArea() && game.Locator().confirmedWindow == game.gameWindow) return true;
    }
    return false;
  }

  // What the user does at the keyboard: the browser has the focus, not us.
  void UserPressesCtrl(int virtualKey) {
    auto& onKey = desktop.Get(browser->Window()).onKey;
    for (const KeyInput& key : {KeyInput{kVkControl, 0, 0, 0, 0}, KeyInput{static_cast<std::uint16_t>(virtualKey), 0, 0, 0, 0},
                                KeyInput{static_cast<std::uint16_t>(virtualKey), 0, kKeyUp, 0, 0},
                                KeyInput{kVkControl, 0, kKeyUp, 0, 0}})
      onKey(key);
  }

  SimDesktop desktop{1920, 1080};
  BmpDirectoryTemplates templates{ORVIX_RES_DIR};
  GameScreen game{desktop, templates};
  std::unique_ptr<SimBrowserGame> browser;
};

// The same browser window on a desktop that lists its windows and on one
// that does not: the same game, in the window's coordinates or the monitor's.
TEST_F(MonitorWithoutWindows, TheGameIsFoundOnTheMonitorAtTheWindowsOffset) {
  for (const bool lists : {true, false}) {
    SCOPED_TRACE(lists ? "windows listed" : "monitor only");
    SimDesktop scene{1920, 1080};
    SimBrowserGame game100(scene, kBrowserRect, refgame::GameModel::Config{}, 100);
    scene.listsWindows = lists;
    scene.SetForegroundWindow(lists ? game100.Window() : SimDesktop::kDesktopId);
    GameScreen screen{scene, templates};
    bool located = false;
    for (int i = 0; i < 8 && !located; ++i)
      located = screen.FindGameArea() && screen.Locator().confirmedWindow == screen.gameWindow;
    ASSERT_TRUE(located);
    const Point anchor = SimBrowserGame::AnchorInWindow();
    const Point offset = lists ? Point{0, 0} : Point{kBrowserRect.left, kBrowserRect.top};
    EXPECT_EQ(screen.gameWindow, lists ? game100.Window() : SimDesktop::kDesktopId);
    EXPECT_EQ(Point(screen.anchorX, screen.anchorY), (Point{anchor.x + offset.x, anchor.y + offset.y}));
    EXPECT_EQ(screen.ReadState(), "XXX1.");
  }
}

TEST_F(MonitorWithoutWindows, APressClicksTheBrowserUnderTheMonitorPoint) {
  Open();
  ASSERT_TRUE(Locate());
  ASSERT_EQ(browser->Model().Bet(), 1);
  game.FillButtonPoints();
  const orvix::testing::ScopedPlayFlags autoPlay(PlayFlags{.running = true});
  EXPECT_TRUE(game.PlayPresses({kButtonBetOne}));
  EXPECT_EQ(game.ClicksMade(), 1);
  ASSERT_EQ(browser->Clicks().size(), 1u);
  EXPECT_EQ(browser->Clicks()[0].button, kButtonBetOne);
  EXPECT_EQ(browser->Model().Bet(), 2);
}

// Chromium on a 150 % monitor, its page zoomed in by the user: the program
// sends no key at all, works out Ctrl+0 and four Ctrl+minus (2/3) for the
// user, and finds the game once they have pressed them.
TEST_F(MonitorWithoutWindows, TheZoomKeysAreWorkedOutForTheUserAndNoneIsSent) {
  Open(110);
  browser->SetScale(150);
  for (int i = 0; i < 8; ++i) {
    EXPECT_FALSE(game.FindGameArea());
    desktop.Advance(500);
  }
  const ZoomResetOutcome& reset = game.LastZoomReset();
  EXPECT_EQ(reset.window, SimDesktop::kDesktopId);
  EXPECT_EQ(reset.family, BrowserFamily::Chromium);
  EXPECT_TRUE(reset.keysForUser);
  EXPECT_EQ(reset.zoomOutPresses, 4);
  EXPECT_EQ(reset.zoomInPresses, 0);
  EXPECT_TRUE(desktop.KeyEvents().empty());
  EXPECT_EQ(browser->Zoom(), 110);

  UserPressesCtrl(kVk0);
  for (int i = 0; i < 4; ++i) UserPressesCtrl(kVkOemMinus);
  ASSERT_TRUE(Locate());
  EXPECT_TRUE(desktop.KeyEvents().empty());
}

TEST(ZoomKeysText, SaysTheKeysAsTheUserPressesThem) {
  struct Case {
    int out, in;
    const char* text;
  } cases[] = {
      {0, 0, "Ctrl+0"},
      {1, 0, "Ctrl+0, then Ctrl+minus once"},
      {4, 0, "Ctrl+0, then Ctrl+minus 4 times"},
      {0, 1, "Ctrl+0, then Ctrl+plus once"},
      {0, 3, "Ctrl+0, then Ctrl+plus 3 times"},
  };
  for (const Case& c : cases) EXPECT_EQ(ZoomKeysText(c.out, c.in), c.text) << c.out << " " << c.in;
}

}  // namespace
