// The game host as a separate program: it shows the reference game in a window
// of the browser's class, logs the clicks it gets, and the program's locator and
// reader find and read it on the real (Wine) desktop.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "game/GameLayout.h"
#include "game/BrowserFrame.h"
#include "screen/GameScreen.h"
#include "platform/win32/ResourceTemplates.h"
#include "platform/win32/Win32Desktop.h"
#include "tests/support/win32/ProgramRunner.h"
#include "tests/support/win32/WaitFor.h"

using namespace orvix;
namespace layout = orvix::refgame::layout;

namespace {

using orvix::testing::GameHostProcess;

std::string HostPath() { return orvix::testing::DistDirectory() + "orvix-gamehost.exe"; }

}  // namespace

TEST(GameHost, IsABrowserWindowThatLogsClicksAndGameEvents) {
  if (!orvix::testing::FileExists(HostPath())) GTEST_SKIP() << "no " << HostPath();
  GameHostProcess host("--x 20 --y 10 --width 1000 --height 650 --reel-ms 200 --spins 1");
  ASSERT_NE(host.Window(), nullptr) << host.Log();
  char cls[100] = {};
  GetClassNameA(host.Window(), cls, sizeof cls);
  EXPECT_STREQ(cls, "Chrome_WidgetWin_1");
  RECT r{};
  ASSERT_TRUE(GetWindowRect(host.Window(), &r)) << "no rectangle for the host window";
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.right - r.left, 1000);

  const Point anchor = refgame::BrowserFrame::AnchorInWindow();
  const Point betOne = layout::Offset(layout::kBetOnePoint, anchor);
  host.PostClick(betOne.x, betOne.y);
  EXPECT_TRUE(host.WaitForLog("click x=" + std::to_string(betOne.x) + " y=" + std::to_string(betOne.y) + " button=1\nbet bet=2 tokens=100\n"))
      << host.Log();
  host.PostClick(30, 300);
  EXPECT_TRUE(host.WaitForLog("click x=30 y=300 button=-1\n")) << host.Log();
  const Point spin = layout::Offset(layout::kSpinPoint, anchor);
  host.PostClick(spin.x, spin.y);
  EXPECT_TRUE(host.WaitForLog("spin bet=2 tokens=98\n")) << host.Log();
  EXPECT_TRUE(host.WaitForLog("gameover bet=2")) << host.Log();
}

TEST(GameHost, TheProgramsLocatorAndReaderReadIt) {
  if (!orvix::testing::FileExists(HostPath())) GTEST_SKIP() << "no " << HostPath();
  GameHostProcess host("--x 40 --y 30 --width 1024 --height 660 --tokens 345");
  ASSERT_NE(host.Window(), nullptr) << host.Log();
  ASSERT_TRUE(orvix::testing::BringToFront(host.Window()));
  win32::Win32Desktop desktop;
  win32::ResourceTemplates templates;
  GameScreen game(desktop, templates);
  // The reader walks the locator's regions a call at a time until the host's picture is on screen.
  std::string state;
  orvix::testing::WaitUntil([&] {
    state = game.ReadState();
    return state.size() == 5;
  });
  EXPECT_EQ(state, "XXX1.");
  EXPECT_EQ(game.gameWindow, reinterpret_cast<WindowId>(host.Window()));
  EXPECT_EQ(game.anchorX, refgame::BrowserFrame::AnchorInWindow().x);
  EXPECT_EQ(game.anchorY, refgame::BrowserFrame::AnchorInWindow().y);
  EXPECT_EQ(game.ReadTokens(), 345);
}

TEST(GameHost, ZoomKeysReachItInFront) {
  if (!orvix::testing::FileExists(HostPath())) GTEST_SKIP() << "no " << HostPath();
  GameHostProcess host("--x 10 --y 10 --width 900 --height 620 --zoom 110");
  ASSERT_NE(host.Window(), nullptr) << host.Log();
  // Keys go to the window in front.
  ASSERT_TRUE(orvix::testing::BringToFront(host.Window()));
  auto key = [](WORD vk, DWORD flags) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = flags;
    SendInput(1, &in, sizeof in);
  };
  for (WORD vk : {WORD{VK_OEM_PLUS}, WORD{'0'}}) {
    key(VK_CONTROL, 0);
    key(vk, 0);
    key(vk, KEYEVENTF_KEYUP);
    key(VK_CONTROL, KEYEVENTF_KEYUP);
  }
  EXPECT_TRUE(host.WaitForLog("zoom 125\nzoom 100\n")) << host.Log();
}
