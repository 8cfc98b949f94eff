#include "tests/support/win32/PaintedWindow.h"

#include <gtest/gtest.h>

#include "tests/support/win32/WaitFor.h"

namespace orvix::testing {

namespace {
constexpr char kClass[] = "OrvixTestPaintedWindow";
}

PaintedWindow::PaintedWindow(const CxImage& picture, int left, int top, Frame frame) : picture_(picture) {
  static const ATOM registered = [] {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kClass;
    return RegisterClassA(&windowClass);
  }();
  (void)registered;
  const DWORD style = frame == Frame::Caption ? WS_OVERLAPPEDWINDOW : WS_POPUP;
  const DWORD exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
  RECT outer{0, 0, static_cast<LONG>(picture.GetWidth()), static_cast<LONG>(picture.GetHeight())};
  AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  window_ = CreateWindowExA(exStyle, kClass, "Painted", style, left, top, outer.right - outer.left,
                            outer.bottom - outer.top, nullptr, nullptr, GetModuleHandleA(nullptr),
                            const_cast<PaintedWindow*>(this));
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
  // What a window paints reaches the screen a little later under Wine.
  EXPECT_TRUE(WaitUntil([this] { return PictureIsOnScreen(); })) << "the painted window never showed its picture";
}

PaintedWindow::~PaintedWindow() {
  if (!window_) return;
  DestroyWindow(window_);
  // The next test must not capture what this window left on the screen.
  EXPECT_TRUE(WaitUntil([this] { return !PictureIsOnScreen(); })) << "the painted window's picture stayed on screen";
}

bool PaintedWindow::PictureIsOnScreen() const {
  const int width = static_cast<int>(picture_.GetWidth());
  const int height = static_cast<int>(picture_.GetHeight());
  POINT origin{0, 0};
  if (IsWindow(window_)) {
    ClientToScreen(window_, &origin);
    originOnScreen_ = origin;
  } else {
    origin = originOnScreen_;
  }
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  HDC screen = GetDC(nullptr);
  int compared = 0, equal = 0;
  // A grid of sample points: a noise picture differs from anything else at almost all of them.
  for (int gy = 0; gy < 5; ++gy) {
    for (int gx = 0; gx < 5; ++gx) {
      const int x = (width - 1) * gx / 4, y = (height - 1) * gy / 4;
      const int sx = origin.x + x, sy = origin.y + y;
      if (sx < 0 || sy < 0 || sx >= screenWidth || sy >= screenHeight) continue;
      const std::uint8_t* pixel = picture_.Row(static_cast<std::uint32_t>(y)) + 3 * x;
      ++compared;
      if (GetPixel(screen, sx, sy) == RGB(pixel[2], pixel[1], pixel[0])) ++equal;
    }
  }
  ReleaseDC(nullptr, screen);
  return compared > 0 && equal == compared;
}

POINT PaintedWindow::WindowPointOf(int x, int y) const {
  POINT point{x, y};
  ClientToScreen(window_, &point);
  RECT outer{};
  if (!GetWindowRect(window_, &outer)) ADD_FAILURE() << "no rectangle for the painted window";
  return POINT{point.x - outer.left, point.y - outer.top};
}

LRESULT CALLBACK PaintedWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<PaintedWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (message == WM_PAINT && self) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const CxImage& p = self->picture_;
    SetDIBitsToDevice(dc, 0, 0, p.GetWidth(), p.GetHeight(), 0, 0, 0, p.GetHeight(), p.Bits(),
                      reinterpret_cast<const BITMAPINFO*>(p.Block()), DIB_RGB_COLORS);
    EndPaint(window, &paint);
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;
  return DefWindowProcA(window, message, wParam, lParam);
}

CxImage NoisePicture(int width, int height, std::uint32_t seed) {
  CxImage image;
  image.Create(width, height, 24);
  std::uint32_t state = seed * 2654435761u + 1;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = image.Row(y);
    for (int x = 0; x < width * 3; ++x) {
      state = state * 1664525u + 1013904223u;
      row[x] = static_cast<std::uint8_t>(state >> 24);
    }
  }
  return image;
}

}  // namespace orvix::testing
