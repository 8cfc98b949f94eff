// orvix-scan, the diagnostic console program, run against the game host: the
// program's real locator and reader through Win32Desktop and the resource
// templates find the game and read what the host's model shows; a game drawn at
// 110 % is found only after the zoom reset.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "game/BrowserFrame.h"
#include "game/GameLayout.h"
#include "platform/win32/ResourceTemplates.h"
#include "platform/win32/Win32Desktop.h"
#include "screen/GameScreen.h"
#include "screen/image/BmpFile.h"
#include "tests/support/JsonField.h"
#include "tests/support/win32/ProgramRunner.h"
#include "tests/support/win32/WaitFor.h"

using namespace orvix;
using namespace orvix::testing;
namespace layout = orvix::refgame::layout;

namespace {

std::string Pair(Point p) { return std::string("[") + std::to_string(p.x) + "," + std::to_string(p.y) + "]"; }

// The last "key=value" number of the host's log.
int LastLogNumber(const std::string& log, const std::string& key) {
  const std::size_t at = log.rfind(" " + key + "=");
  return at == std::string::npos ? -1 : std::atoi(log.c_str() + at + key.size() + 2);
}

// The dark display has no glyphs for 7 and 8: the reading keeps the other digits.
int DarkReading(int value) {
  int read = 0;
  for (char c : std::to_string(value))
    if (c != '7' && c != '8') read = read * 10 + (c - '0');
  return read;
}

class ScanTool : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FileExists(DistDirectory() + "orvix-scan.exe") || !FileExists(DistDirectory() + "orvix-gamehost.exe"))
      GTEST_SKIP() << "orvix-scan.exe or orvix-gamehost.exe missing in " << DistDirectory();
  }

  std::string Scan(const std::string& options, DWORD timeoutMs = 60000) {
    std::string out;
    EXPECT_TRUE(RunAndCapture(std::string("\"") + DistDirectory() + "orvix-scan.exe\" " + options, out, timeoutMs)) << out;
    return out;
  }

  static Point Anchor() { return refgame::BrowserFrame::AnchorInWindow(); }

  // Waits until the screen shows the game in `state`: the host draws a change a
  // frame or more after logging it, and the scan reads what is on the screen.
  static ::testing::AssertionResult ScreenShows(const std::string& state) {
    win32::Win32Desktop desktop;
    win32::ResourceTemplates templates;
    GameScreen game(desktop, templates);
    std::string read;
    if (WaitUntil([&] { return (read = game.ReadState()) == state; })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the screen never showed " << state << "; last read "
                                         << read.substr(0, 12);
  }
};

TEST_F(ScanTool, FindsTheHostAndReadsWhatItsModelShows) {
  GameHostProcess host("--x 40 --y 30 --width 1001 --height 700 --tokens 345 --reel-ms 300 --seed 7");
  ASSERT_NE(host.Window(), nullptr) << host.Log();
  ASSERT_TRUE(BringToFront(host.Window()));
  const Point betOne = layout::Offset(layout::kBetOnePoint, Anchor());
  const Point spin = layout::Offset(layout::kSpinPoint, Anchor());
  host.PostClick(betOne.x, betOne.y);
  host.PostClick(betOne.x, betOne.y);
  ASSERT_TRUE(host.WaitForLog("bet bet=3 tokens=345\n")) << host.Log();
  host.PostClick(spin.x, spin.y);
  ASSERT_TRUE(host.WaitForLog("stop bet=3")) << host.Log();
  const std::string log = host.Log();
  ASSERT_TRUE(ScreenShows("XXX3."));

  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string snapshot = std::string(temp) + "orvix-scan-test.bmp";
  const std::string json = Scan("--cycles 10 --snapshot \"" + snapshot + "\"");

  EXPECT_EQ(JsonField(json, "located"), "true") << json;
  EXPECT_EQ(JsonField(json, "state"), "\"XXX3.\"") << json;
  EXPECT_EQ(JsonField(json, "anchor"), Pair(Anchor()));
  EXPECT_EQ(JsonField(json, "bet"), "3");
  EXPECT_EQ(JsonField(json, "tokens"), std::to_string(LastLogNumber(log, "tokens"))) << log;
  EXPECT_EQ(JsonField(json, "win"), std::to_string(DarkReading(LastLogNumber(log, "win")))) << log;
  const std::string window = JsonField(json, "window");
  EXPECT_EQ(JsonField(window.substr(1), "handle"), std::to_string(reinterpret_cast<std::uintptr_t>(host.Window())));
  EXPECT_EQ(JsonField(window.substr(1), "class"), "\"Chrome_WidgetWin_1\"");
  EXPECT_EQ(JsonField(window.substr(1), "title"), std::string("\"") + host.Title() + "\"");
  EXPECT_EQ(JsonField(window.substr(1), "rect"), "[40,30,1041,730]");
  const std::string anchorTemplate = JsonField(json, "anchorTemplate");
  EXPECT_TRUE(anchorTemplate == "157" || anchorTemplate == "193" || anchorTemplate == "998" ||
              anchorTemplate == "997" || anchorTemplate == "996")
      << anchorTemplate;
  const std::string points = std::string("[") + Pair(layout::Offset(layout::kSpinPoint, Anchor())) + "," +
                             Pair(layout::Offset(layout::kBetOnePoint, Anchor())) + "," +
                             Pair(layout::Offset(layout::kBetMaxPoint, Anchor())) + ",";
  EXPECT_EQ(JsonField(json, "buttonPoints").substr(0, points.size()), points);
  EXPECT_EQ(JsonField(json, "buttonPoints").substr(JsonField(json, "buttonPoints").rfind('[')),
            Pair(layout::Offset(layout::kPlayAgainPoint, Anchor())) + "]");

  // The snapshot is the window's outer rectangle taken inclusively.
  CxImage picture;
  ASSERT_TRUE(LoadBmpFile(snapshot, picture));
  EXPECT_EQ(picture.GetWidth(), 1002u);
  EXPECT_EQ(picture.GetHeight(), 701u);
  DeleteFileA(snapshot.c_str());
}

TEST_F(ScanTool, ReadsPlayAgainOnTheLampPanel) {
  GameHostProcess host("--x 0 --y 0 --width 1100 --height 700 --reel-ms 200 --spins 1 --play-again panel");
  ASSERT_NE(host.Window(), nullptr) << host.Log();
  const Point spin = layout::Offset(layout::kSpinPoint, Anchor());
  host.PostClick(spin.x, spin.y);
  ASSERT_TRUE(host.WaitForLog("gameover")) << host.Log();
  ASSERT_TRUE(ScreenShows("...1X"));
  const std::string json = Scan("--cycles 10");
  EXPECT_EQ(JsonField(json, "state"), "\"...1X\"") << json;
  const std::string points = JsonField(json, "buttonPoints");
  EXPECT_EQ(points.substr(points.rfind('[')), Pair(layout::Offset(layout::kPanelPlayAgainOffset, Anchor())) + "]");
}

TEST_F(ScanTool, NothingToFindGivesTheNotLocatedString) {
  const std::string json = Scan("--cycles 2");
  EXPECT_EQ(JsonField(json, "located"), "false") << json;
  EXPECT_EQ(JsonField(json, "state"), "\"" + std::string(250, '.') + "\"");
  EXPECT_EQ(JsonField(json, "buttonPoints"), "null");
  EXPECT_EQ(JsonField(json, "anchorTemplate"), "null");
}

TEST_F(ScanTool, AtZoom110FoundOnlyAfterTheZoomReset) {
  GameHostProcess host("--x 20 --y 20 --width 1100 --height 800 --zoom 110");
  ASSERT_NE(host.Window(), nullptr) << host.Log();

  // A full walk over the regions while another window is in front: not found,
  // and the reset stays pending however long the walk takes, since Ctrl+0 goes
  // only to the game window in front.
  HWND front = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "in front", WS_POPUP | WS_VISIBLE, 1150, 900, 100, 100,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(BringToFront(front));
  std::string json = Scan("--cycles 7");
  DestroyWindow(front);
  EXPECT_EQ(JsonField(json, "located"), "false") << json;
  EXPECT_EQ(JsonField(json, "zoomResetPending"), "true") << json;
  EXPECT_EQ(host.Log().find("zoom 100"), std::string::npos) << host.Log();

  // Cycles 400 ms apart: Ctrl+0 goes out 3000 ms after the window is chosen,
  // then the walk finds the game; the scan stops at the first cycle that finds
  // it, and the rest is room for a slow machine. Found only after the reset, the
  // scan took at least those 3000 ms, however slow each cycle was (a count of
  // cycles would not say so: on a busy machine fewer, slower cycles fill them).
  const DWORD start = GetTickCount();
  json = Scan("--cycles 75 --interval 400 --front");
  const DWORD elapsed = GetTickCount() - start;
  EXPECT_EQ(JsonField(json, "located"), "true") << json << host.Log();
  EXPECT_EQ(JsonField(json, "zoomResetPending"), "false");
  EXPECT_EQ(JsonField(json, "state"), "\"XXX1.\"");
  EXPECT_GE(elapsed, 3000u) << json;
  EXPECT_TRUE(host.WaitForLog("zoom 100\n")) << host.Log();
}

}  // namespace
