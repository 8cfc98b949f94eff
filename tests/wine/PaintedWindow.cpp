#include "PaintedWindow.h"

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
  SettleScreen();
}

PaintedWindow::~PaintedWindow() {
  if (window_) DestroyWindow(window_);
  SettleScreen();
}

POINT PaintedWindow::WindowPointOf(int x, int y) const {
  POINT point{x, y};
  ClientToScreen(window_, &point);
  RECT outer{};
  GetWindowRect(window_, &outer);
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

void SettleScreen() {
  for (int round = 0; round < 5; ++round) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    GdiFlush();
    Sleep(40);
  }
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
