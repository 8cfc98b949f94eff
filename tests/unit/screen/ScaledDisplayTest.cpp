// A scaled display (125 %, 150 %, 200 %): after Ctrl+0 the locator steps the
// browser's zoom down until scale x zoom is exactly 1, finds and reads the game
// there and clicks its buttons; where no zoom step fits it says what to do.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "game/GameLayout.h"
#include "play/ButtonIndex.h"
#include "screen/GameScreen.h"
#include "play/PlayFlags.h"
#include "screen/image/TemplateSource.h"
#include "screen/ZoomReset.h"
#include "sim/SimBrowserGame.h"
#include "sim/SimDesktop.h"
#include "tests/support/LocatorScene.h"
#include "tests/support/ScopedPlayFlags.h"

using namespace orvix;
namespace layout = orvix::refgame::layout;

namespace {

std::vector<KeyInput> CtrlKey(int virtualKey) {
  return {{kVkControl, 0, 0, 0, 0}, {static_cast<std::uint16_t>(virtualKey), 0, 0, 0, 0},
          {static_cast<std::uint16_t>(virtualKey), 0, kKeyUp, 0, 0}, {kVkControl, 0, kKeyUp, 0, 0}};
}

// Ctrl+0 and then `presses` times Ctrl+minus, each as four input calls.
std::vector<KeyInput> ResetKeys(int presses) {
  std::vector<KeyInput> keys = CtrlKey(0x30);
  for (int i = 0; i < presses; ++i) {
    const std::vector<KeyInput> minus = CtrlKey(0xBD);
    keys.insert(keys.end(), minus.begin(), minus.end());
  }
  return keys;
}

int DpiOf(int scalePercent) { return scalePercent * 96 / 100; }

TEST(ZoomStepTable, PressesPerBrowserFamilyAndScale) {
  struct Case {
    BrowserFamily family;
    int scale;
    std::optional<int> presses;
  } cases[] = {
      {BrowserFamily::Chromium, 100, 0},
      {BrowserFamily::Chromium, 125, 2},  // 80 %
      {BrowserFamily::Chromium, 150, 4},  // 2/3
      {BrowserFamily::Chromium, 200, 5},  // 50 %
      {BrowserFamily::Chromium, 300, 6},  // 1/3
      {BrowserFamily::Chromium, 175, std::nullopt},
      {BrowserFamily::Chromium, 225, std::nullopt},
      {BrowserFamily::Chromium, 250, std::nullopt},
      {BrowserFamily::Firefox, 100, 0},
      {BrowserFamily::Firefox, 125, 2},  // .8
      {BrowserFamily::Firefox, 150, 3},  // .67
      {BrowserFamily::Firefox, 200, 4},  // .5
      {BrowserFamily::Firefox, 175, std::nullopt},
      {BrowserFamily::Firefox, 250, std::nullopt},
      {BrowserFamily::InternetExplorer, 100, 0},
      {BrowserFamily::InternetExplorer, 125, std::nullopt},
      {BrowserFamily::InternetExplorer, 200, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "family " << static_cast<int>(c.family) << " at " << c.scale << " %");
    EXPECT_EQ(ZoomOutPresses(c.family, DpiOf(c.scale)), c.presses);
    EXPECT_EQ(ZoomAdvice(c.family, DpiOf(c.scale)).empty(), c.presses.has_value());
  }
  // A custom scale a little off 125 % is not 125 %.
  EXPECT_EQ(ZoomOutPresses(BrowserFamily::Chromium, 119), std::nullopt);
  EXPECT_EQ(ZoomOutPresses(BrowserFamily::Chromium, 121), std::nullopt);
}

// Only browser windows get the keys (an Edge window by the title of a pane
// below it, a child or a grandchild); each gets Ctrl+0 and the Ctrl+minus
// presses for its family and the display's scale, once.
TEST(ZoomResetOnScaledDisplay, KeysPerBrowserClassAndScale) {
  struct Case {
    const char* className;
    const char* childTitle;
    int childDepth;  // 1: a child pane holds the title, 2: a grandchild
    int scale;
    std::optional<int> presses;  // none: no keys at all
  } cases[] = {
      {"Chrome_WidgetWin_1", nullptr, 0, 100, 0},
      {"Chrome_WidgetWin_1", nullptr, 0, 125, 2},
      {"Chrome_WidgetWin_1", nullptr, 0, 150, 4},
      {"Chrome_WidgetWin_1", nullptr, 0, 200, 5},
      {"Chrome_WidgetWin_1", nullptr, 0, 175, 0},
      {"MozillaWindowClass", nullptr, 0, 100, 0},
      {"MozillaWindowClass", nullptr, 0, 125, 2},
      {"MozillaWindowClass", nullptr, 0, 150, 3},
      {"MozillaWindowClass", nullptr, 0, 200, 4},
      {"IEFrame", nullptr, 0, 100, 0},
      {"IEFrame", nullptr, 0, 150, 0},
      {"ApplicationFrameWindow", "Corvana - Microsoft Edge", 1, 125, 0},
      {"ApplicationFrameWindow", "Corvana - Microsoft Edge", 2, 100, 0},
      {"ApplicationFrameWindow", "corvana - microsoft edge", 2, 100, 0},
      {"ApplicationFrameWindow", "Calculator", 2, 100, std::nullopt},
      {"ApplicationFrameWindow", nullptr, 0, 100, std::nullopt},
      {"Chrome_WidgetWin_0", nullptr, 0, 100, std::nullopt},
      {"Notepad", nullptr, 0, 100, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.className << " " << (c.childTitle ? c.childTitle : "") << " at "
                                      << c.scale << " %");
    SimDesktop desktop;
    orvix::testing::MemoryTemplates templates;
    GameScreen game(desktop, templates);
    const WindowId w = desktop.AddWindow(c.className, "Corvana", WindowRect{0, 0, 800, 600});
    desktop.Get(w).dpi = DpiOf(c.scale);
    if (c.childDepth == 1) desktop.AddChild(w, "Pane", c.childTitle);
    if (c.childDepth == 2) desktop.AddChild(desktop.AddChild(w, "Pane", ""), "Pane", c.childTitle);
    desktop.SetForegroundWindow(w);
    game.FindGameArea();
    desktop.Advance(3000);
    game.FindGameArea();
    EXPECT_FALSE(game.IsZoomResetPending());
    const std::vector<KeyInput> expected = c.presses ? ResetKeys(*c.presses) : std::vector<KeyInput>{};
    EXPECT_EQ(desktop.KeyEvents(), expected);
    if (c.presses) {
      if (c.scale == 100) {
        EXPECT_EQ(desktop.events.size(), 4u);  // nothing but today's four calls
      }
      EXPECT_EQ(game.LastZoomReset().zoomOutPresses, *c.presses);
      EXPECT_EQ(game.LastZoomReset().dpi, DpiOf(c.scale));
    }
    // Once per window.
    desktop.Advance(5000);
    game.FindGameArea();
    EXPECT_EQ(desktop.KeyEvents().size(), expected.size());
  }
}

// The reference game in a Chromium window on a monitor of the scale, opened at
// 110 % so that Ctrl+0 is seen to matter.
struct ScaledScene {
  explicit ScaledScene(int scalePercent) {
    refgame::GameModel::Config config;
    config.seed = 11;
    config.startTokens = 4321;
    config.reelTimeMs = 1000;
    browser = std::make_unique<SimBrowserGame>(desktop, WindowRect{30, 20, 1230, 900}, config, 110);
    browser->SetScale(scalePercent);
    desktop.SetForegroundWindow(browser->Window());
  }

  // Search cycles 400 ms apart (the search timer runs every 500 ms) until
  // located and confirmed; false when not within `limit` cycles.
  bool Locate(int limit) {
    for (int i = 0; i < limit; ++i) {
      if (game.FindGameArea() && game.Locator().confirmedWindow == game.gameWindow) return true;
      desktop.Advance(400);
    }
    return false;
  }

  SimDesktop desktop{1920, 1080};
  BmpDirectoryTemplates templates{ORVIX_RES_DIR};
  GameScreen game{desktop, templates};
  std::unique_ptr<SimBrowserGame> browser;
};

TEST(ReferenceGameOnScaledDisplay, LocatedAfterThePressesReadExactlyAndClickedOnItsButtons) {
  struct Case {
    int scale;
    int presses;
    int zoom;         // where the presses leave Chromium's zoom
    Point pageShift;  // the page's corner moves with the scaled frame, tab strip and toolbar (1, 70 at 100 %)
  } cases[] = {
      {125, 2, 80, {0, 18}},  // 70 x 1.25 = 87.5, drawn from 88
      {150, 4, 67, {1, 35}},  // 2, 105
      {200, 5, 50, {1, 70}},  // 2, 140
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.scale << " %");
    ScaledScene scene(c.scale);
    GameScreen& game = scene.game;
    // Ctrl+0 after 3 s, then a walk over the regions.
    ASSERT_TRUE(scene.Locate(20)) << "never located";
    EXPECT_EQ(scene.desktop.KeyEvents(), ResetKeys(c.presses));
    EXPECT_EQ(scene.browser->Zoom(), c.zoom);
    const Point anchor = layout::Offset(SimBrowserGame::AnchorInWindow(), c.pageShift);
    EXPECT_EQ((Point{game.anchorX, game.anchorY}), anchor);

    refgame::GameModel& m = scene.browser->Model();
    m.PressBetOne(scene.desktop.TickCount());
    EXPECT_EQ(game.ReadState(), "XXX2.");
    EXPECT_EQ(game.ReadBet(), 2);
    EXPECT_EQ(game.ReadTokens(), 4321);
    EXPECT_EQ(game.buttonPoints[kButtonSpin], layout::Offset(layout::kSpinPoint, anchor));
    EXPECT_EQ(game.buttonPoints[kButtonBetOne], layout::Offset(layout::kBetOnePoint, anchor));
    EXPECT_EQ(game.buttonPoints[kButtonBetMax], layout::Offset(layout::kBetMaxPoint, anchor));
    EXPECT_EQ(game.buttonPoints[kButtonPlayAgain], layout::Offset(layout::kPlayAgainPoint, anchor));

    const orvix::testing::ScopedPlayFlags autoPlay(PlayFlags{.running = true});
    game.PlayPresses({kButtonBetOne, kButtonBetMax, kButtonSpin});
    ASSERT_EQ(scene.browser->Clicks().size(), 3u);
    EXPECT_EQ(scene.browser->Clicks()[0].button, kButtonBetOne);
    EXPECT_EQ(scene.browser->Clicks()[1].button, kButtonBetMax);
    EXPECT_EQ(scene.browser->Clicks()[2].button, kButtonSpin);
    EXPECT_EQ(m.Bet(), 5);
    EXPECT_TRUE(m.Spinning());
    EXPECT_EQ(game.ReadState(), "...5.");
  }
}

TEST(ReferenceGameOnScaledDisplay, At175PercentNeverLocatedAndTheReportSaysWhy) {
  ScaledScene scene(175);
  GameScreen& game = scene.game;
  SimDesktop& desktop = scene.desktop;
  std::unique_ptr<SimBrowserGame>& browser = scene.browser;
  // Ctrl+0 after 3 s, then five full walks over the regions.
  EXPECT_FALSE(scene.Locate(40));
  EXPECT_FALSE(game.IsLocated());
  EXPECT_EQ(desktop.KeyEvents(), ResetKeys(0));
  EXPECT_EQ(browser->Zoom(), 100);
  const ZoomResetOutcome& reset = game.LastZoomReset();
  EXPECT_EQ(reset.window, browser->Window());
  EXPECT_EQ(ScalePercentOfDpi(reset.dpi), 175);
  EXPECT_FALSE(reset.exactStep);
  EXPECT_EQ(reset.zoomOutPresses, 0);
  const std::string advice = ZoomAdvice(reset.family, reset.dpi);
  EXPECT_NE(advice.find("175 %"), std::string::npos) << advice;
  EXPECT_NE(advice.find("100, 125, 150 or 200 %"), std::string::npos) << advice;
  EXPECT_NE(advice.find("--force-device-scale-factor=1"), std::string::npos) << advice;
}

TEST(ReferenceGameOnScaledDisplay, WithoutThePressesA125PercentGameIsNotFound) {
  // What the presses are for: Ctrl+0 alone leaves the game drawn at 1.25.
  ScaledScene scene(125);
  scene.browser->SetZoom(100);
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(scene.game.FindGameArea());
}

}  // namespace
