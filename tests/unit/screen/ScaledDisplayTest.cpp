// A scaled display (125 %, 150 %, 200 %): after Ctrl+0 the locator steps the
// browser's zoom down until scale x zoom is exactly 1, finds and reads the game
// there and clicks its buttons; where no zoom step fits it says what to do.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/GameLayout.h"
#include "play/ButtonIndex.h"
#include "screen/GameScreen.h"
#include "play/PlayFlags.h"
#include "screen/image/TemplateSource.h"
#include "screen/ZoomReset.h"
#include "sim/SimBrowserGame.h"
#include "sim/SimDesktop.h"
#include "tests/support/BrowserGameScene.h"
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

// Presses as Chromium 156 and Firefox ESR 153 were seen to need them, with
// Firefox's tenths (.9, .8, .7, ...) and with its earlier list (.9, .8, .67,
// .5, .3) set in toolkit.zoomManager.zoomValues.
TEST(ZoomStepTable, PressesPerBrowserStepListAndScale) {
  const std::optional<ZoomStepList> unknown;
  struct Case {
    BrowserFamily family;
    std::optional<ZoomStepList> steps;
    int scale;
    std::optional<int> presses;
  } cases[] = {
      {BrowserFamily::Chromium, ChromiumZoomSteps(), 100, 0},
      {BrowserFamily::Chromium, ChromiumZoomSteps(), 125, 2},  // 80 %
      {BrowserFamily::Chromium, ChromiumZoomSteps(), 150, 4},  // 2/3
      {BrowserFamily::Chromium, ChromiumZoomSteps(), 200, 5},  // 50 %
      {BrowserFamily::Chromium, ChromiumZoomSteps(), 300, 6},  // 1/3
      {BrowserFamily::Chromium, ChromiumZoomSteps(), 175, std::nullopt},
      {BrowserFamily::Chromium, ChromiumZoomSteps(), 225, std::nullopt},
      {BrowserFamily::Chromium, ChromiumZoomSteps(), 250, std::nullopt},
      {BrowserFamily::Firefox, FirefoxTenthsZoomSteps(), 100, 0},
      {BrowserFamily::Firefox, FirefoxTenthsZoomSteps(), 125, 2},             // .8
      {BrowserFamily::Firefox, FirefoxTenthsZoomSteps(), 150, std::nullopt},  // .7 draws at 1.05
      {BrowserFamily::Firefox, FirefoxTenthsZoomSteps(), 200, 5},             // .5
      {BrowserFamily::Firefox, FirefoxTenthsZoomSteps(), 175, std::nullopt},
      {BrowserFamily::Firefox, FirefoxClassicZoomSteps(), 125, 2},  // .8
      {BrowserFamily::Firefox, FirefoxClassicZoomSteps(), 150, 3},  // .67, rounded to exactly 1
      {BrowserFamily::Firefox, FirefoxClassicZoomSteps(), 200, 4},  // .5
      {BrowserFamily::Firefox, FirefoxClassicZoomSteps(), 175, std::nullopt},
      // Steps that cannot be told: only what every list agrees on.
      {BrowserFamily::Firefox, unknown, 100, 0},
      {BrowserFamily::Firefox, unknown, 125, 2},
      {BrowserFamily::Firefox, unknown, 150, std::nullopt},
      {BrowserFamily::Firefox, unknown, 200, std::nullopt},
      {BrowserFamily::InternetExplorer, unknown, 100, 0},
      {BrowserFamily::InternetExplorer, unknown, 125, std::nullopt},
      {BrowserFamily::InternetExplorer, unknown, 200, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "family " << static_cast<int>(c.family) << " with "
                                      << (c.steps ? c.steps->size() : 0) << " steps at " << c.scale << " %");
    EXPECT_EQ(ZoomOutPresses(c.family, DpiOf(c.scale), c.steps), c.presses);
    EXPECT_EQ(ZoomAdvice(c.family, DpiOf(c.scale), c.steps).empty(), c.presses.has_value());
  }
  // The family's usual steps: Chromium's own, a Firefox's unknown.
  EXPECT_EQ(ZoomOutPresses(BrowserFamily::Chromium, DpiOf(150)), 4);
  EXPECT_EQ(ZoomOutPresses(BrowserFamily::Firefox, DpiOf(125)), 2);
  EXPECT_EQ(ZoomOutPresses(BrowserFamily::Firefox, DpiOf(200)), std::nullopt);
  // A custom scale a little off 125 % is not 125 %.
  EXPECT_EQ(ZoomOutPresses(BrowserFamily::Chromium, 119), std::nullopt);
  EXPECT_EQ(ZoomOutPresses(BrowserFamily::Chromium, 121), std::nullopt);
}

// Every whole display scale from 100 to 500 %, at the dpi a desktop gives it
// (96 x scale / 100, rounded): the presses to a step at which the browser
// draws the game 1:1, by its own rounding. Chromium multiplies scale and zoom
// exactly; Firefox draws a device pixel as round(round(60 / scale) / zoom) of
// its 60 app units to a CSS pixel, and fits when that is 60. Scales not
// listed have no fitting step.
TEST(ZoomStepTable, EveryScaleFrom100To500Percent) {
  struct Fit {
    int fromScale, toScale;  // inclusive
    int presses;
  };
  struct List {
    const char* label;
    BrowserFamily family;
    std::optional<ZoomStepList> steps;
    std::vector<Fit> fits;
  } lists[] = {
      {"Chromium", BrowserFamily::Chromium, ChromiumZoomSteps(),
       {{125, 125, 2}, {133, 133, 3}, {150, 150, 4}, {200, 200, 5}, {300, 300, 6}, {400, 400, 7}}},
      {"Firefox tenths", BrowserFamily::Firefox, FirefoxTenthsZoomSteps(),
       {{110, 111, 1}, {124, 126, 2}, {142, 144, 3}, {165, 169, 4}, {197, 203, 5}, {246, 255, 6}, {325, 343, 7},
        {480, 500, 8}}},
      {"Firefox earlier steps", BrowserFamily::Firefox, FirefoxClassicZoomSteps(),
       {{110, 111, 1}, {124, 126, 2}, {149, 151, 3}, {197, 203, 4}, {325, 343, 5}}},
      {"Firefox, steps unknown", BrowserFamily::Firefox, std::nullopt, {{110, 111, 1}, {124, 126, 2}}},
  };
  for (const List& list : lists) {
    for (int scale = 101; scale <= 500; ++scale) {
      const int dpi = (scale * 96 + 50) / 100;
      SCOPED_TRACE(::testing::Message() << list.label << " at " << scale << " % (" << dpi << " dpi)");
      std::optional<int> expected;
      for (const Fit& fit : list.fits)
        if (scale >= fit.fromScale && scale <= fit.toScale) expected = fit.presses;
      EXPECT_EQ(ZoomOutPresses(list.family, dpi, list.steps), expected);
    }
    EXPECT_EQ(ZoomOutPresses(list.family, 96, list.steps), 0);
  }
  // Lists of the user's own, at scales where one of their steps fits.
  const std::optional<ZoomStepList> thirds = ParseZoomValues(".5,.667,.8,1");
  EXPECT_EQ(ZoomOutPresses(BrowserFamily::Firefox, 144, thirds), 2);  // 40 / .667 = 59.97
  const std::optional<ZoomStepList> sixths = ParseZoomValues(".83,1");
  EXPECT_EQ(ZoomOutPresses(BrowserFamily::Firefox, 115, sixths), 1);  // 120 %: 50 / .83 = 60.2
  EXPECT_EQ(ZoomOutPresses(BrowserFamily::Chromium, 115, sixths), std::nullopt);
}

// The advice names only the scales at which the browser in front, with its
// own steps, does draw the game 1:1, and that browser's way to draw unscaled.
TEST(ZoomStepTable, AdviceNamesTheScalesThatFitThatBrowser) {
  const std::optional<ZoomStepList> unknown;
  const std::string chromium = "start Chrome or Edge with --force-device-scale-factor=1.";
  const std::string firefox = "set layout.css.devPixelsPerPx to 1 and browser.display.os-zoom-behavior to 0 in Firefox's about:config.";
  struct Case {
    BrowserFamily family;
    std::optional<ZoomStepList> steps;
    int scale;
    std::string scales, unscaled;
  } cases[] = {
      {BrowserFamily::Chromium, ChromiumZoomSteps(), 175, "100, 125, 150 or 200 %", chromium},
      {BrowserFamily::Firefox, FirefoxTenthsZoomSteps(), 150, "100, 125 or 200 %", firefox},
      {BrowserFamily::Firefox, FirefoxTenthsZoomSteps(), 175, "100, 125 or 200 %", firefox},
      {BrowserFamily::Firefox, FirefoxClassicZoomSteps(), 175, "100, 125, 150 or 200 %", firefox},
      {BrowserFamily::Firefox, unknown, 200, "100 or 125 %", firefox},
      {BrowserFamily::InternetExplorer, unknown, 125, "100 %", chromium},
      {BrowserFamily::EdgeFrame, unknown, 150, "100 %", chromium},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "family " << static_cast<int>(c.family) << " at " << c.scale << " %");
    EXPECT_EQ(ZoomAdvice(c.family, DpiOf(c.scale), c.steps),
              "The game's monitor is scaled to " + std::to_string(c.scale) +
                  " %, where no browser zoom shows the game at its own size. Set the display scaling of that "
                  "monitor to " + c.scales + ", or " + c.unscaled);
  }
  // A window that is no browser gets no advice, whatever the scale.
  for (const int scale : {125, 150, 175}) {
    SCOPED_TRACE(::testing::Message() << "no browser at " << scale << " %");
    EXPECT_EQ(ZoomAdvice(BrowserFamily::None, DpiOf(scale), unknown), "");
    EXPECT_EQ(ZoomAdvice(BrowserFamily::None, DpiOf(scale)), "");
  }
}

// A Firefox's steps: its zoomValues preference when set and readable, else
// its version's default (tenths from 153 on), else unknown.
TEST(ZoomStepTable, FirefoxStepsFromVersionAndPreference) {
  const std::string tenths = ".2,.3,.4,.5,.6,.7,.8,.9,1,1.1,1.2,1.3,1.4,1.5,1.6,1.7,1.8,1.9,2,2.2,2.4,2.6,2.8,3,4,5";
  const std::string classic = ".3,.5,.67,.8,.9,1,1.1,1.2,1.33,1.5,1.7,2,2.4,3";
  struct Case {
    const char* version;
    std::string preference;
    std::optional<ZoomStepList> steps;
  } cases[] = {
      {"153.9.0", "", ZoomStepList{900, 800, 700, 600, 500, 400, 300, 200}},
      {"160.0a1", "", FirefoxTenthsZoomSteps()},
      {"152.0", "", ZoomStepList{900, 800, 670, 500, 300}},
      {"115.18.0esr", "", FirefoxClassicZoomSteps()},
      {"153.9.0", classic, FirefoxClassicZoomSteps()},
      {"115.0", tenths, FirefoxTenthsZoomSteps()},
      {"", classic, FirefoxClassicZoomSteps()},
      {"", "1,.5,.9,.5", ZoomStepList{900, 500}},  // any order, once each
      {"", "", std::nullopt},
      {"esr", "", std::nullopt},
      {"-3", "", std::nullopt},
      // A preference set to no list: unknown, not the version's default.
      {"153.9.0", ".3,abc,1", std::nullopt},
      {"153.9.0", ".3,.5", std::nullopt},  // no 1: not a list Ctrl+0 starts
      {"153.9.0", "3", std::nullopt},     // set to a number
      {"", ".3,,1", std::nullopt},
      {"", "nan,1", std::nullopt},
      // A zoom is above 0 and at most 100 (10000 %); each is kept to the
      // nearest thousandth.
      {"", "0,.5,1", std::nullopt},
      {"", ".001,1", ZoomStepList{1}},
      {"", ".5,1,100", ZoomStepList{500}},
      {"", ".5,1,100.001", std::nullopt},
      {"", ".6664,.6667,.3333,1", ZoomStepList{667, 666, 333}},
      // A major version of 0, or above 100000, is no Firefox's.
      {"0.9", "", std::nullopt},
      {"1.0", "", FirefoxClassicZoomSteps()},
      {"100000.0", "", FirefoxTenthsZoomSteps()},
      {"100001.0", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "version '" << c.version << "' zoomValues '" << c.preference << "'");
    EXPECT_EQ(FirefoxZoomSteps(c.version, c.preference), c.steps);
  }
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
      // A Firefox that tells neither its version nor its steps.
      {"MozillaWindowClass", nullptr, 0, 100, 0},
      {"MozillaWindowClass", nullptr, 0, 125, 2},
      {"MozillaWindowClass", nullptr, 0, 150, 0},
      {"MozillaWindowClass", nullptr, 0, 200, 0},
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

// A key no key of the keyboard makes is not counted as sent: the presses stop
// there, Control is let go, and the outcome says so.
TEST(ZoomResetOnScaledDisplay, KeysThatCannotBeSentAreNotCountedAndAreSaid) {
  struct Case {
    int unsendable;
    int scale;
    int pressesCounted;
    std::vector<KeyInput> sent;
  };
  const std::vector<KeyInput> ctrlDownUp{{kVkControl, 0, 0, 0, 0}, {kVkControl, 0, kKeyUp, 0, 0}};
  std::vector<KeyInput> resetThenCtrl = ResetKeys(0);
  resetThenCtrl.insert(resetThenCtrl.end(), ctrlDownUp.begin(), ctrlDownUp.end());
  const Case cases[] = {
      {kVk0, 150, 0, ctrlDownUp},          // no 0: nothing after Ctrl+0
      {kVkOemMinus, 150, 0, resetThenCtrl},  // no minus: Ctrl+0 only, then none of the 4
      {kVkOemMinus, 100, 0, ResetKeys(0)},   // no minus wanted: all sent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "unsendable " << c.unsendable << " at " << c.scale << " %");
    SimDesktop desktop;
    desktop.unsendableKeys = {c.unsendable};
    orvix::testing::MemoryTemplates templates;
    GameScreen game(desktop, templates);
    const WindowId w = desktop.AddWindow("Chrome_WidgetWin_1", "Corvana", WindowRect{0, 0, 800, 600});
    desktop.Get(w).dpi = DpiOf(c.scale);
    desktop.SetForegroundWindow(w);
    game.FindGameArea();
    desktop.Advance(3000);
    game.FindGameArea();
    EXPECT_EQ(desktop.KeyEvents(), c.sent);
    EXPECT_EQ(game.LastZoomReset().zoomOutPresses, c.pressesCounted);
    EXPECT_EQ(game.LastZoomReset().keysSent, c.scale == 100);
  }
}

// A Firefox window gets the presses of the steps its program and profile tell.
TEST(ZoomResetOnScaledDisplay, FirefoxKeysFollowItsVersionAndZoomValues) {
  const std::string classic = ".3,.5,.67,.8,.9,1,1.1,1.2,1.33,1.5,1.7,2,2.4,3";
  struct Case {
    const char* version;
    std::string zoomValues;
    int scale;
    int presses;
    bool stepsKnown;
  } cases[] = {
      {"153.9.0", "", 200, 5, true},   {"153.9.0", "", 150, 0, true},   {"153.9.0", "", 125, 2, true},
      {"153.9.0", classic, 200, 4, true}, {"153.9.0", classic, 150, 3, true}, {"128.5.0", "", 200, 4, true},
      {"", "", 200, 0, false},         {"", "", 125, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "version '" << c.version << "' zoomValues '" << c.zoomValues << "' at "
                                      << c.scale << " %");
    SimDesktop desktop;
    orvix::testing::MemoryTemplates templates;
    GameScreen game(desktop, templates);
    const WindowId w = desktop.AddWindow("MozillaWindowClass", "Corvana", WindowRect{0, 0, 800, 600});
    desktop.Get(w).dpi = DpiOf(c.scale);
    desktop.Get(w).programVersion = c.version;
    if (!c.zoomValues.empty()) desktop.Get(w).preferences["toolkit.zoomManager.zoomValues"] = c.zoomValues;
    desktop.SetForegroundWindow(w);
    game.FindGameArea();
    desktop.Advance(3000);
    game.FindGameArea();
    EXPECT_EQ(desktop.KeyEvents(), ResetKeys(c.presses));
    EXPECT_EQ(game.LastZoomReset().stepsKnown, c.stepsKnown);
  }
}

// The browser's own scale setting counts over its monitor's: set to 1, Ctrl+0
// alone draws the game 1:1 on a 150 % monitor, and nothing more is pressed.
TEST(ZoomResetOnScaledDisplay, TheBrowsersOwnScaleSettingCountsOverTheMonitors) {
  struct Case {
    const char* className;
    std::vector<std::string> arguments;
    std::string devPixelsPerPx;
    int presses;
    const char* setBy;
  } cases[] = {
      {"Chrome_WidgetWin_1", {"chrome"}, "", 4, ""},
      {"Chrome_WidgetWin_1", {"chrome", "--force-device-scale-factor=1"}, "", 0, "--force-device-scale-factor=1"},
      {"Chrome_WidgetWin_1", {"chrome", "--force-device-scale-factor=2"}, "", 5, "--force-device-scale-factor=2"},
      {"MozillaWindowClass", {"firefox"}, "", 3, ""},
      {"MozillaWindowClass", {"firefox"}, "1.0", 0, "layout.css.devPixelsPerPx = 1.0"},
      {"MozillaWindowClass", {"firefox"}, "-1.0", 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.className << " " << c.arguments.back() << " " << c.devPixelsPerPx);
    SimDesktop desktop;
    orvix::testing::MemoryTemplates templates;
    GameScreen game(desktop, templates);
    const WindowId w = desktop.AddWindow(c.className, "Corvana", WindowRect{0, 0, 800, 600});
    desktop.Get(w).dpi = DpiOf(150);
    desktop.Get(w).arguments = c.arguments;
    desktop.Get(w).programVersion = "128.5.0";  // the earlier steps: .67 fits 150 %
    if (!c.devPixelsPerPx.empty()) desktop.Get(w).preferences["layout.css.devPixelsPerPx"] = c.devPixelsPerPx;
    desktop.SetForegroundWindow(w);
    game.FindGameArea();
    desktop.Advance(3000);
    game.FindGameArea();
    EXPECT_EQ(desktop.KeyEvents(), ResetKeys(c.presses));
    EXPECT_EQ(game.LastZoomReset().scaleSetBy, c.setBy);
  }
}

// The reference game in a Chromium window on a monitor of the scale, opened at
// 110 % so that Ctrl+0 is seen to matter.
struct ScaledScene : orvix::testing::BrowserGameScene {
  explicit ScaledScene(int scalePercent) : BrowserGameScene(110) { browser->SetScale(scalePercent); }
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
