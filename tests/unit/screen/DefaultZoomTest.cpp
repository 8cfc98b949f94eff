// A browser whose default zoom is not 100 %: Ctrl+0 returns the page to that
// zoom, and the presses after it count from there, up or down.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "screen/GameScreen.h"
#include "screen/ZoomReset.h"
#include "browser/ZoomSteps.h"
#include "sim/SimBrowserGame.h"
#include "tests/support/BrowserGameScene.h"

using namespace orvix;

namespace {

int DpiOf(int scalePercent) { return scalePercent * 96 / 100; }

// The ladders as the browsers have them: Chromium's presets, and Firefox's
// toolkit.zoomManager.zoomValues of 153 and of the versions before.
const char* const kFirefoxTenths = ".2,.3,.4,.5,.6,.7,.8,.9,1,1.1,1.2,1.3,1.4,1.5,1.6,1.7,1.8,1.9,2,2.2,2.4,2.6,2.8,3,4,5";
const char* const kFirefoxClassic = ".3,.5,.67,.8,.9,1,1.1,1.2,1.33,1.5,1.7,2,2.4,3,4,5";
const std::vector<int> kChromium{250, 333, 500, 667, 750, 800, 900, 1000, 1100, 1250, 1500, 1750, 2000, 2500, 3000, 4000, 5000};

TEST(DefaultZoomPresses, CountedFromWhereCtrl0LeavesThePage) {
  struct Case {
    const char* what;
    BrowserFamily family;
    const char* firefoxValues;  // nullptr: Chromium's presets
    int scale;
    int defaultZoom;
    std::optional<int> presses;  // + Ctrl+minus, - Ctrl+plus
  } cases[] = {
      {"Chromium 90 % at 100 %: one up", BrowserFamily::Chromium, nullptr, 100, 900, -1},
      {"Chromium 110 % at 100 %: one down", BrowserFamily::Chromium, nullptr, 100, 1100, 1},
      {"Chromium 125 % at 100 %", BrowserFamily::Chromium, nullptr, 100, 1250, 2},
      {"Chromium 110 % at 125 %: to 80 %", BrowserFamily::Chromium, nullptr, 125, 1100, 3},
      {"Chromium 75 % at 125 %: up to 80 %", BrowserFamily::Chromium, nullptr, 125, 750, -1},
      {"Chromium 50 % at 150 %: up to 67 %", BrowserFamily::Chromium, nullptr, 150, 500, -1},
      {"Chromium 67 % at 150 %: already there", BrowserFamily::Chromium, nullptr, 150, 667, 0},
      {"Chromium 300 % at 200 %", BrowserFamily::Chromium, nullptr, 200, 3000, 12},
      // Off the presets (a Preferences file written by hand): the first press goes to the next one.
      {"Chromium 95 % at 100 %", BrowserFamily::Chromium, nullptr, 100, 950, -1},
      {"Chromium 95 % at 125 %", BrowserFamily::Chromium, nullptr, 125, 950, 2},
      {"Chromium 85 % at 125 %", BrowserFamily::Chromium, nullptr, 125, 850, 1},
      {"Chromium 110 % at 175 %: no zoom fits", BrowserFamily::Chromium, nullptr, 175, 1100, std::nullopt},
      {"Firefox 153, 90 % at 100 %", BrowserFamily::Firefox, kFirefoxTenths, 100, 900, -1},
      {"Firefox 153, 130 % at 150 %: down to 67 % is not a tenth", BrowserFamily::Firefox, kFirefoxTenths, 150, 1300,
       std::nullopt},
      {"Firefox 153, 120 % at 125 %", BrowserFamily::Firefox, kFirefoxTenths, 125, 1200, 4},
      {"Firefox 153, 40 % at 250 %: there", BrowserFamily::Firefox, kFirefoxTenths, 250, 400, 0},
      {"Firefox 153, 30 % at 250 %: up one", BrowserFamily::Firefox, kFirefoxTenths, 250, 300, -1},
      {"Firefox before, 133 % at 150 %", BrowserFamily::Firefox, kFirefoxClassic, 150, 1330, 6},
      {"Firefox before, 50 % at 150 %", BrowserFamily::Firefox, kFirefoxClassic, 150, 500, -1},
      // Off its list, Firefox first snaps to the nearest value (the upper one on a tie).
      {"Firefox 153, 125 % (a tie) at 100 %", BrowserFamily::Firefox, kFirefoxTenths, 100, 1250, 3},
      {"Firefox 153, 124 % at 100 %", BrowserFamily::Firefox, kFirefoxTenths, 100, 1240, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<ZoomLadder> ladder =
        c.firefoxValues ? ParseZoomLadder(c.firefoxValues) : std::optional<ZoomLadder>(kChromium);
    ASSERT_TRUE(ladder);
    EXPECT_EQ(ZoomPressesFrom(c.family, DpiOf(c.scale), *ladder, c.defaultZoom), c.presses);
  }
}

TEST(DefaultZoomPresses, LaddersAreTheBrowsersOwn) {
  EXPECT_EQ(ChromiumZoomLadder(), kChromium);
  EXPECT_EQ(FirefoxZoomLadder("153.9.0", ""), ParseZoomLadder(kFirefoxTenths));
  EXPECT_EQ(FirefoxZoomLadder("140.0", ""), ParseZoomLadder(kFirefoxClassic));
  EXPECT_EQ(FirefoxZoomLadder("153.9.0", ".5,1,2"), (ZoomLadder{500, 1000, 2000}));
  EXPECT_EQ(FirefoxZoomLadder("", ""), std::nullopt);
  EXPECT_EQ(FirefoxZoomLadder("153.9.0", ".5,2"), std::nullopt) << "no 1: nothing Ctrl+0 counts from";
}

std::vector<KeyInput> CtrlKey(int virtualKey) {
  return {{kVkControl, 0, 0, 0, 0}, {static_cast<std::uint16_t>(virtualKey), 0, 0, 0, 0},
          {static_cast<std::uint16_t>(virtualKey), 0, kKeyUp, 0, 0}, {kVkControl, 0, kKeyUp, 0, 0}};
}

// Ctrl+0, then Ctrl+minus (positive) or Ctrl+= (negative) presses.
std::vector<KeyInput> ResetKeys(int presses) {
  std::vector<KeyInput> keys = CtrlKey(0x30);
  for (int i = 0; i < (presses < 0 ? -presses : presses); ++i) {
    const std::vector<KeyInput> step = CtrlKey(presses < 0 ? 0xBB : 0xBD);
    keys.insert(keys.end(), step.begin(), step.end());
  }
  return keys;
}

TEST(DefaultZoomOnTheReferenceGame, LocatedFromTheProfilesDefaultZoom) {
  struct Case {
    int scale;
    int defaultZoom;  // percent
    int presses;
    int zoom;  // where they leave the page
  } cases[] = {
      {100, 90, -1, 100},
      {100, 125, 2, 100},
      {125, 110, 3, 80},
      {150, 50, -1, 67},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.defaultZoom << " % by default at " << c.scale << " %");
    orvix::testing::BrowserGameScene scene(c.defaultZoom);
    scene.browser->SetScale(c.scale);
    scene.browser->SetDefaultZoom(c.defaultZoom);
    ASSERT_TRUE(scene.Locate(20)) << "never located";
    EXPECT_EQ(scene.desktop.KeyEvents(), ResetKeys(c.presses));
    EXPECT_EQ(scene.browser->Zoom(), c.zoom);
    const ZoomResetOutcome& reset = scene.game.LastZoomReset();
    EXPECT_EQ(reset.defaultZoom, c.defaultZoom * 10);
    EXPECT_TRUE(reset.defaultZoomKnown);
    EXPECT_EQ(reset.zoomOutPresses, c.presses > 0 ? c.presses : 0);
    EXPECT_EQ(reset.zoomInPresses, c.presses < 0 ? -c.presses : 0);
  }
}

TEST(DefaultZoomOnTheReferenceGame, AnUnreadableDefaultZoomGetsCtrl0AloneAndIsSaid) {
  orvix::testing::BrowserGameScene scene(100);
  scene.browser->SetScale(125);
  scene.desktop.Get(scene.browser->Window()).defaultZoom.kind = StoredDefaultZoom::Kind::Unknown;
  EXPECT_FALSE(scene.Locate(20));
  EXPECT_EQ(scene.desktop.KeyEvents(), ResetKeys(0));
  const ZoomResetOutcome& reset = scene.game.LastZoomReset();
  EXPECT_FALSE(reset.defaultZoomKnown);
  EXPECT_FALSE(reset.exactStep);
}

}  // namespace
