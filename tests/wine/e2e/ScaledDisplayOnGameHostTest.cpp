// A display scaled to 125 % (the prefix at 120 dpi, which Wine gives every new
// process): the game host draws itself as a browser there, orvix-scan and the
// program send Ctrl+0 and two Ctrl+minus, find the game at 80 % and read it, and
// the program's clicks land on the game's buttons (the host's log says so).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/BrowserFrame.h"
#include "game/GameLayout.h"
#include "res/resource.h"
#include "tests/support/win32/HostLog.h"
#include "tests/support/win32/LogPixelsSetting.h"
#include "tests/support/win32/OrvixProgram.h"
#include "tests/support/JsonField.h"
#include "tests/support/win32/ProgramRunner.h"
#include "tests/support/win32/WaitFor.h"

using namespace orvix;
using namespace orvix::testing;
namespace layout = orvix::refgame::layout;

namespace {

std::string Pair(Point p) { return std::string("[") + std::to_string(p.x) + "," + std::to_string(p.y) + "]"; }

// At 125 % the host's tab strip and toolbar are 88 pixels high, not 70: the
// page, and the game with it, lie 18 pixels lower than at 100 %.
Point AnchorAt125() { return layout::Offset(refgame::BrowserFrame::AnchorInWindow(), Point{0, 18}); }

// Ctrl+0 from 110 %, then two steps down Chromium's zooms.
constexpr char kZoomSteps[] = "zoom 100\nzoom 90\nzoom 80\n";

class ScaledDisplayOnGameHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FileExists(DistDirectory() + "orvix-scan.exe") || !FileExists(DistDirectory() + "orvix-gamehost.exe"))
      GTEST_SKIP() << "orvix-scan.exe or orvix-gamehost.exe missing in " << DistDirectory();
    ASSERT_TRUE(dpi_.IsSet()) << "could not set LogPixels";
  }

  std::string Scan(const std::string& options) {
    std::string out;
    EXPECT_TRUE(RunAndCapture(std::string("\"") + DistDirectory() + "orvix-scan.exe\" " + options, out, 90000)) << out;
    return out;
  }

 private:
  LogPixelsSetting dpi_{120};
};

TEST_F(ScaledDisplayOnGameHost, ScanFindsTheGameAfterCtrl0AndTwoCtrlMinus) {
  GameHostProcess host("--x 20 --y 20 --width 1100 --height 800 --zoom 110 --scale 125");
  ASSERT_NE(host.Window(), nullptr) << host.Log();
  // Cycles 400 ms apart: the reset falls due 3000 ms after the window is chosen.
  const std::string json = Scan("--cycles 75 --interval 400 --front");
  EXPECT_EQ(JsonField(json, "scale"), "125") << json;
  EXPECT_EQ(JsonField(json, "zoomOutPresses"), "2") << json;
  EXPECT_EQ(JsonField(json, "advice"), "null") << json;
  EXPECT_EQ(JsonField(json, "located"), "true") << json << host.Log();
  EXPECT_EQ(JsonField(json, "state"), "\"XXX1.\"") << json;
  EXPECT_EQ(JsonField(json, "anchor"), Pair(AnchorAt125())) << json;
  EXPECT_EQ(JsonField(json, "tokens"), "100") << json;
  EXPECT_NE(host.Log().find(kZoomSteps), std::string::npos) << host.Log();
}

TEST_F(ScaledDisplayOnGameHost, AtAScaleWithNoZoomStepTheScanSaysWhatToDo) {
  // A monitor of 168 dpi: no zoom step of Chromium's fits, whatever the scan
  // sends, so a short scan without the reset is enough to see the advice.
  LogPixelsSetting at175(168);
  ASSERT_TRUE(at175.IsSet());
  GameHostProcess host("--x 20 --y 20 --width 1100 --height 800 --scale 175");
  ASSERT_NE(host.Window(), nullptr) << host.Log();
  const std::string json = Scan("--cycles 7");
  EXPECT_EQ(JsonField(json, "scale"), "175") << json;
  EXPECT_EQ(JsonField(json, "located"), "false") << json;
  const std::string advice = JsonField(json, "advice");
  EXPECT_NE(advice.find("100, 125, 150 or 200 %"), std::string::npos) << json;
  EXPECT_NE(advice.find("--force-device-scale-factor=1"), std::string::npos) << json;
}

TEST_F(ScaledDisplayOnGameHost, TheProgramsClicksLandOnTheButtons) {
  GameHostProcess host("--x 250 --y 40 --width 1000 --height 760 --zoom 110 --scale 125 --reel-ms 300");
  ASSERT_NE(host.Window(), nullptr) << host.Log();
  OrvixProgram program;
  ASSERT_NE(program.Window(), nullptr) << "waited for the main window";
  // The zoom reset goes to the game window in front only.
  ASSERT_TRUE(BringToFront(host.Window()));
  ASSERT_TRUE(host.WaitForLog(kZoomSteps)) << host.Log();

  // Play Hint does nothing until the program has located the game; then it
  // brings the game to the front and clicks the first press.
  ASSERT_TRUE(WaitUntil([&] {
    program.Command(IDC_PLAY_HINT);
    return !ClicksIn(host.Log()).empty();
  })) << "waited for a click of Play Hint\n" << host.Log();
  const Point anchor = AnchorAt125();
  const Point points[] = {layout::Offset(layout::kSpinPoint, anchor), layout::Offset(layout::kBetOnePoint, anchor),
                          layout::Offset(layout::kBetMaxPoint, anchor)};
  for (const HostClick& click : ClicksIn(host.Log())) {
    SCOPED_TRACE(::testing::Message() << "click at " << click.x << "," << click.y);
    ASSERT_GE(click.button, 0) << host.Log();
    ASSERT_LE(click.button, 2) << host.Log();
    EXPECT_EQ(click.x, points[click.button].x);
    EXPECT_EQ(click.y, points[click.button].y);
  }
  EXPECT_TRUE(host.WaitForLog(ClicksIn(host.Log())[0].button == 0 ? "spin bet=" : "bet bet=")) << host.Log();
}

}  // namespace
