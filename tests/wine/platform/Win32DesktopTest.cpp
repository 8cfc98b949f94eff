// The product's Desktop against the real (Wine or Windows) window system.
#include "platform/win32/Win32Desktop.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstring>

#include "screen/GameScreen.h"
#include "orvix_version.h"
#include "screen/WindowHelpers.h"
#include "tests/support/win32/GdiTestBitmaps.h"
#include "tests/support/win32/PaintedWindow.h"

using namespace orvix;
using namespace orvix::testing;
using orvix::win32::ToHwnd;
using orvix::win32::ToWindowId;
using orvix::win32::Win32Desktop;

TEST(Win32Desktop, CaptureScreenCopiesTheInclusiveRectangleAs24Bits) {
  const CxImage picture = NoisePicture(48, 36, 11);
  PaintedWindow window(picture, 300, 220);
  Win32Desktop desktop;
  CxImage image;
  EXPECT_TRUE(desktop.CaptureScreen(PixelArea{300, 220, 347, 255}, image));
  EXPECT_EQ(image.GetBpp(), 24u);
  EXPECT_TRUE(SamePixels(image, picture));
}

TEST(Win32Desktop, CaptureScreenOfAnAreaReachingOffScreenKeepsItsSize) {
  const CxImage picture = NoisePicture(20, 20, 12);
  Win32Desktop desktop;
  const int right = desktop.GetSystemMetric(Metric::ScreenWidth) - 1;
  PaintedWindow window(picture, right - 19, 100);
  CxImage image;
  // Wine copies nothing at all when the source reaches off the screen: the
  // capture must still bring the part that is on it.
  EXPECT_TRUE(desktop.CaptureScreen(PixelArea{right - 19, 100, right + 10, 119}, image));
  ASSERT_EQ(image.GetWidth(), 30u);
  ASSERT_EQ(image.GetHeight(), 20u);
  for (int r = 0; r < 20; ++r) {
    EXPECT_EQ(std::memcmp(image.Row(r), picture.Row(r), 60), 0) << r;
    EXPECT_EQ(std::count(image.Row(r) + 60, image.Row(r) + 90, 0), 30) << "off-screen part is black, row " << r;
  }
}

TEST(Win32Desktop, CaptureScreenOfAnEmptyRectangleFailsWithAnEmptyImage) {
  Win32Desktop desktop;
  CxImage image = NoisePicture(2, 2, 13);
  EXPECT_FALSE(desktop.CaptureScreen(PixelArea{10, 10, 9, 10}, image));
  EXPECT_FALSE(image.IsValid());
}

TEST(Win32Desktop, SeesARealWindow) {
  PaintedWindow window(NoisePicture(50, 40, 14), 120, 130);
  Win32Desktop desktop;
  const WindowId id = ToWindowId(window.Handle());
  const std::vector<WindowId> windows = desktop.TopLevelWindows();
  EXPECT_NE(std::find(windows.begin(), windows.end(), id), windows.end());
  EXPECT_TRUE(desktop.IsWindow(id));
  EXPECT_TRUE(desktop.IsVisible(id));
  EXPECT_FALSE(desktop.IsMinimized(id));
  EXPECT_EQ(desktop.Parent(id), 0u);
  WindowRect rect;
  ASSERT_TRUE(desktop.GetWindowRect(id, rect));
  EXPECT_EQ(rect, (WindowRect{120, 130, 170, 170}));
  EXPECT_EQ(desktop.WindowFromPoint(Point{140, 150}), id);
  EXPECT_NE(desktop.DesktopWindow(), 0u);
  EXPECT_FALSE(desktop.IsWindow(0));
  EXPECT_FALSE(desktop.GetWindowRect(0, rect));
}

TEST(Win32Desktop, TitleAndClassComeBackCutToTheBuffer) {
  PaintedWindow window(NoisePicture(10, 10, 15), 10, 10);
  SetWindowTextA(window.Handle(), "Corvana - Pogo");
  Win32Desktop desktop;
  const WindowId id = ToWindowId(window.Handle());
  struct Case {
    std::size_t buffer;
    const char* title;
    const char* className;
  } cases[] = {
      {256, "Corvana - Pogo", "OrvixTestPaintedWindow"}, {8, "Corvana", "OrvixTe"}, {1, "", ""}, {0, "", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(desktop.WindowTitle(id, c.buffer), c.title) << c.buffer;
    EXPECT_EQ(desktop.WindowClass(id, c.buffer), c.className) << c.buffer;
  }
}

TEST(Win32Desktop, DescendantsListChildrenAndGrandchildren) {
  PaintedWindow window(NoisePicture(40, 40, 16), 10, 10);
  HWND child = CreateWindowExA(0, "STATIC", "child", WS_CHILD, 0, 0, 10, 10, window.Handle(), nullptr, nullptr, nullptr);
  HWND grandchild = CreateWindowExA(0, "STATIC", "grandchild", WS_CHILD, 0, 0, 5, 5, child, nullptr, nullptr, nullptr);
  Win32Desktop desktop;
  EXPECT_EQ(desktop.Descendants(ToWindowId(window.Handle())),
            (std::vector<WindowId>{ToWindowId(child), ToWindowId(grandchild)}));
  EXPECT_EQ(desktop.Parent(ToWindowId(grandchild)), ToWindowId(child));
  EXPECT_TRUE(desktop.Descendants(0).empty());
}

TEST(Win32Desktop, DescendantTitlesMatchWithoutCaseAsStrStrIADoes) {
  PaintedWindow window(NoisePicture(40, 40, 17), 10, 10);
  const char* title = "Corvana - Profile 1 - Microsoft Edge";
  HWND child = CreateWindowExA(0, "STATIC", title, WS_CHILD, 0, 0, 10, 10, window.Handle(), nullptr, nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  Win32Desktop desktop;
  const WindowId parent = ToWindowId(window.Handle());
  for (const char* text : {"Microsoft Edge", "MICROSOFT edge", "edge", "Corvana - Profile 1 - Microsoft Edge",
                           "Corvana - Profile 1 - Microsoft Edge!", "Firefox", ""}) {
    const bool systemFinds = StrStrIA(title, text) != nullptr;
    EXPECT_EQ(FindDescendantByTitle(desktop, parent, {text}, {}, false) == ToWindowId(child), systemFinds)
        << "required \"" << text << "\"";
    EXPECT_EQ(FindDescendantByTitle(desktop, parent, {}, {text}, false) == ToWindowId(child), !systemFinds)
        << "excluded \"" << text << "\"";
  }
}

TEST(Win32Desktop, MouseInputMovesTheCursor) {
  Win32Desktop desktop;
  const int width = desktop.GetSystemMetric(Metric::ScreenWidth);
  const int height = desktop.GetSystemMetric(Metric::ScreenHeight);
  ASSERT_GT(width, 1);
  ASSERT_GT(height, 1);
  // Absolute coordinates run from 0 to 65535 across the primary screen.
  const Point target{width / 4, height / 2};
  MouseInput move;
  move.flags = kMouseMove | kMouseAbsolute;
  move.dx = (target.x * 65536 + width - 1) / width;
  move.dy = (target.y * 65536 + height - 1) / height;
  desktop.SendMouseInput(move);
  desktop.PumpMessages();
  EXPECT_EQ(desktop.CursorPos(), target);

  MouseInput nudge;
  nudge.flags = kMouseMove;
  nudge.dx = 7;
  nudge.dy = -3;
  desktop.SendMouseInput(nudge);
  desktop.PumpMessages();
  const Point after = desktop.CursorPos();
  EXPECT_GT(after.x, target.x);
  EXPECT_LT(after.y, target.y);
}

TEST(Win32Desktop, ReportsTheScreenSize) {
  Win32Desktop desktop;
  EXPECT_EQ(desktop.GetSystemMetric(Metric::ScreenWidth), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(desktop.GetSystemMetric(Metric::ScreenHeight), GetSystemMetrics(SM_CYSCREEN));
  EXPECT_GE(desktop.GetSystemMetric(Metric::VirtualWidth), desktop.GetSystemMetric(Metric::ScreenWidth));
  EXPECT_GE(desktop.GetSystemMetric(Metric::VirtualHeight), desktop.GetSystemMetric(Metric::ScreenHeight));
}

TEST(Win32Desktop, PumpMessagesDispatchesWaitingMessagesAndKeepsQuit) {
  static int received = 0;
  received = 0;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_APP) ++received;
    return DefWindowProcA(w, m, wp, lp);
  };
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "OrvixTestPumpWindow";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(0, "OrvixTestPumpWindow", "", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  PostMessageA(window, WM_APP, 0, 0);
  PostMessageA(window, WM_APP, 0, 0);
  Win32Desktop desktop;
  desktop.PumpMessages();
  EXPECT_EQ(received, 2);

  PostQuitMessage(3);
  desktop.PumpMessages();
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
  DestroyWindow(window);
}

// The product version of the executable behind a window: here the test
// program's own, whose version resource the build gives every program.
TEST(Win32Desktop, WindowProgramVersionIsTheProductVersionOfTheProcessExecutable) {
  PaintedWindow window(NoisePicture(8, 8, 21), 40, 40);
  Win32Desktop desktop;
  const std::string expected = std::to_string(ORVIX_VERSION_MAJOR) + "." + std::to_string(ORVIX_VERSION_MINOR) +
                               "." + std::to_string(ORVIX_VERSION_PATCH) + ".0";
  EXPECT_EQ(desktop.WindowProgramVersion(ToWindowId(window.Handle())), expected);
  // No window, no version; no Firefox profile for this process (the tests'
  // Wine prefix has no profiles.ini), so no preference either.
  EXPECT_EQ(desktop.WindowProgramVersion(0), "");
  EXPECT_EQ(desktop.WindowBrowserPreference(ToWindowId(window.Handle()), "toolkit.zoomManager.zoomValues"), "");
}
