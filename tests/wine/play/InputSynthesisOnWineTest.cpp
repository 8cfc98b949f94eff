// Synthesized clicks through the real SendInput: they must land on the window
// point asked for and leave the cursor where it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/win32/Win32Desktop.h"
#include "play/ButtonIndex.h"
#include "screen/GameScreen.h"
#include "play/InputSynthesis.h"
#include "play/PlayFlags.h"
#include "screen/image/TemplateSource.h"
#include "settings/OptionValues.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/ScopedPlayFlags.h"
#include "tests/support/win32/WaitFor.h"

using namespace orvix;
using orvix::testing::BringToFront;
using orvix::testing::ScopedOptions;
using orvix::testing::ScopedPlayFlags;
using orvix::testing::WaitUntil;

namespace {

struct Received {
  UINT message;
  POINT client;
};

std::vector<Received>& Log() {
  static std::vector<Received> log;
  return log;
}

LRESULT CALLBACK TargetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      Log().push_back({message, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}});
      return 0;
    case WM_APP:
      Log().push_back({message, POINT{0, 0}});
      return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// A plain top-level window, in front, that logs the mouse buttons it receives.
class TargetWindow {
 public:
  explicit TargetWindow(RECT rect) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = TargetProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "OrvixClickTarget";
    RegisterClassA(&wc);  // a second registration fails harmlessly
    hwnd_ = CreateWindowExA(0, wc.lpszClassName, "Click target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect.left,
                            rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                            wc.hInstance, nullptr);
    UpdateWindow(hwnd_);
    EXPECT_TRUE(BringToFront(hwnd_));
    Log().clear();
  }
  ~TargetWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
  }
  TargetWindow(const TargetWindow&) = delete;
  TargetWindow& operator=(const TargetWindow&) = delete;

  HWND Handle() const { return hwnd_; }
  WindowId Id() const { return win32::ToWindowId(hwnd_); }
  // Where a window-coordinate point arrives in client coordinates.
  POINT ClientPointOf(int x, int y) const {
    RECT r{};
    if (!::GetWindowRect(hwnd_, &r)) ADD_FAILURE() << "no rectangle for the target window";
    POINT p{r.left + x, r.top + y};
    ScreenToClient(hwnd_, &p);
    return p;
  }
  // Dispatches the input on its way until the window has logged `count` messages.
  static bool WaitForMessages(std::size_t count) {
    return WaitUntil([count] { return Log().size() >= count; });
  }

 private:
  HWND hwnd_ = nullptr;
};

// Waits until the system reports the cursor at (x, y) (where a move or a restore puts it).
::testing::AssertionResult CursorComesTo(int x, int y) {
  POINT c{};
  if (WaitUntil([&] { return GetCursorPos(&c) && c.x == x && c.y == y; })) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the cursor stayed at " << c.x << "," << c.y << ", not " << x << "," << y;
}

std::vector<UINT> Messages() {
  std::vector<UINT> out;
  for (const Received& r : Log()) out.push_back(r.message);
  return out;
}

}  // namespace

TEST(InputSynthesisOnWine, MoveCursorToLandsOnThePoint) {
  win32::Win32Desktop desktop;
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  const POINT points[] = {{width / 2, height / 2}, {200, 150}, {width - 1, height - 1}, {0, 0}, {777, 333}};
  for (const POINT& p : points) {
    MoveCursorTo(desktop, p.x, p.y);
    EXPECT_TRUE(CursorComesTo(p.x, p.y));
  }
}

TEST(InputSynthesisOnWine, PointsNearTheTopLeftCornerLandAtMostOnePixelShort) {
  // The system maps a normalised coordinate n to floor(n x size / 65536); the
  // truncated figures for the first pixels can fall a fraction short of them.
  win32::Win32Desktop desktop;
  for (int v = 1; v < 60; v += 7) {
    MoveCursorTo(desktop, v, v);
    POINT c{};
    WaitUntil([&] { return GetCursorPos(&c) && c.x >= v - 1 && c.x <= v && c.y >= v - 1 && c.y <= v; });
    EXPECT_GE(c.x, v - 1) << v;
    EXPECT_LE(c.x, v) << v;
    EXPECT_GE(c.y, v - 1) << v;
    EXPECT_LE(c.y, v) << v;
  }
}

TEST(InputSynthesisOnWine, ClickAtHitsTheWindowPointAndPutsTheCursorBack) {
  win32::Win32Desktop desktop;
  TargetWindow target(RECT{220, 140, 820, 540});
  SetCursorPos(1000, 700);
  ASSERT_TRUE(CursorComesTo(1000, 700));

  ASSERT_TRUE(ClickAt(desktop, target.Id(), 300, 200, MouseButton::Left, true, 0, 0));
  TargetWindow::WaitForMessages(2);

  ASSERT_EQ(Messages(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  const POINT expected = target.ClientPointOf(300, 200);
  EXPECT_EQ(Log()[0].client.x, expected.x);
  EXPECT_EQ(Log()[0].client.y, expected.y);
  EXPECT_TRUE(CursorComesTo(1000, 700));
}

TEST(InputSynthesisOnWine, ClickAtOnADestroyedWindowSendsNothing) {
  win32::Win32Desktop desktop;
  WindowId gone = 0;
  {
    TargetWindow target(RECT{220, 140, 820, 540});
    gone = target.Id();
  }
  SetCursorPos(400, 300);
  ASSERT_TRUE(CursorComesTo(400, 300));
  EXPECT_FALSE(ClickAt(desktop, gone, 10, 10, MouseButton::Left, true, 0, 0));
  POINT c;
  ASSERT_TRUE(GetCursorPos(&c));
  EXPECT_EQ(c.x, 400);
  EXPECT_EQ(c.y, 300);
}

TEST(InputSynthesisOnWine, WaitPumpingDispatchesTheThreadsMessagesButAWaitOfZeroDoesNot) {
  win32::Win32Desktop desktop;
  TargetWindow target(RECT{220, 140, 820, 540});

  PostMessageA(target.Handle(), WM_APP, 0, 0);
  EXPECT_EQ(WaitPumping(desktop, 0), 0u);
  EXPECT_TRUE(Log().empty());

  EXPECT_GE(WaitPumping(desktop, 5), 5u);
  EXPECT_EQ(Messages(), (std::vector<UINT>{WM_APP}));

  PostMessageA(target.Handle(), WM_APP, 0, 0);
  PumpMessages(desktop);
  EXPECT_EQ(Messages(), (std::vector<UINT>{WM_APP, WM_APP}));
}

TEST(InputSynthesisOnWine, PlayPressesClicksTheButtonPointsInOrder) {
  win32::Win32Desktop desktop;
  TargetWindow target(RECT{100, 80, 900, 680});
  SetCursorPos(1100, 900);
  ASSERT_TRUE(CursorComesTo(1100, 900));

  BmpDirectoryTemplates templates{"."};
  GameScreen game(desktop, templates);
  game.gameWindow = target.Id();
  game.anchorX = 400;
  game.anchorY = 300;
  game.buttonPoints[kButtonSpin] = {500, 400};
  game.buttonPoints[kButtonBetOne] = {250, 410};

  {
    const ScopedPlayFlags flags;
    const ScopedOptions options;
    CurrentPlayFlags().running = true;
    CurrentPlayFlags().singleStep = false;
    Options().PlaySpeed = 1;
    EXPECT_TRUE(game.PlayPresses({kButtonBetOne, kButtonSpin}));
    TargetWindow::WaitForMessages(4);
  }

  ASSERT_EQ(Messages(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
  const POINT betOne = target.ClientPointOf(250, 410);
  const POINT spin = target.ClientPointOf(500, 400);
  EXPECT_EQ(Log()[0].client.x, betOne.x);
  EXPECT_EQ(Log()[0].client.y, betOne.y);
  EXPECT_EQ(Log()[2].client.x, spin.x);
  EXPECT_EQ(Log()[2].client.y, spin.y);
  EXPECT_TRUE(CursorComesTo(1100, 900));
}
