#include "ticker/win32/Win32TickerWindow.h"

#include <climits>
#include <string>

#include "platform/win32/GdiHandles.h"
#include "ticker/TickerScroll.h"

namespace orvix::win32 {

namespace {

HWND ParentOf(const TickerConfig& config) { return reinterpret_cast<HWND>(config.parent); }

HWND PlaceholderOf(const TickerConfig& config) {
  const HWND parent = ParentOf(config);
  if (!parent || !IsWindow(parent)) return nullptr;
  return GetDlgItem(parent, config.placeholderId);
}

// BeginPaint and EndPaint as one object.
class PaintScope {
 public:
  explicit PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  ~PaintScope() { EndPaint(window_, &paint_); }
  HDC Dc() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

}  // namespace

Win32TickerWindow::~Win32TickerWindow() { Destroy(); }

LRESULT CALLBACK Win32TickerWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    // Ends the ticker thread's message loop, whoever destroyed the window.
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

bool Win32TickerWindow::FindPlaceholder(const TickerConfig& config) { return PlaceholderOf(config) != nullptr; }

bool Win32TickerWindow::ReadPlaceholderRect(const TickerConfig& config, WindowRect& rect) {
  const HWND placeholder = PlaceholderOf(config);
  RECT screen{};
  if (!placeholder || !GetWindowRect(placeholder, &screen)) return false;
  POINT topLeft{screen.left, screen.top};
  POINT bottomRight{screen.right, screen.bottom};
  if (!ScreenToClient(ParentOf(config), &topLeft) || !ScreenToClient(ParentOf(config), &bottomRight)) return false;
  rect = WindowRect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  return true;
}

bool Win32TickerWindow::Create(const TickerConfig& config, const WindowRect& rect) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass{};
  windowClass.style = 0;
  windowClass.lpfnWndProc = &WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = CreateSolidBrush(config.backgroundColour);
  windowClass.lpszClassName = kTickerWindowClass;
  // The class, once registered, keeps its brush for the rest of the run; a
  // second registration fails and its brush is not needed.
  if (!RegisterClassA(&windowClass) && windowClass.hbrBackground) DeleteObject(windowClass.hbrBackground);

  window_ = CreateWindowExA(0, kTickerWindowClass, "", WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                            rect.bottom - rect.top, ParentOf(config), nullptr, instance, nullptr);
  return window_ != nullptr;
}

void Win32TickerWindow::Show() {
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
  InvalidateRect(window_, nullptr, TRUE);
}

bool Win32TickerWindow::StartTimers() {
  return SetTimer(window_, kTickerScrollTimer, kTickerScrollMs, nullptr) != 0 &&
         SetTimer(window_, kTickerComposeTimer, kTickerComposeMs, nullptr) != 0;
}

void Win32TickerWindow::StopTimers() {
  if (window_ && IsWindow(window_)) {
    KillTimer(window_, kTickerScrollTimer);
    KillTimer(window_, kTickerComposeTimer);
  }
}

TickerEvent Win32TickerWindow::NextEvent() {
  MSG msg{};
  const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
  if (got == 0 || got == -1) return TickerEvent::Quit;
  if (window_ && msg.hwnd == window_) {
    if (msg.message == WM_TIMER) {
      if (msg.wParam == kTickerScrollTimer) return TickerEvent::ScrollTimer;
      if (msg.wParam == kTickerComposeTimer) return TickerEvent::ComposeTimer;
      return TickerEvent::Other;
    }
    if (msg.message == WM_PAINT) return TickerEvent::Paint;
  }
  DispatchMessageA(&msg);
  return TickerEvent::Other;
}

void Win32TickerWindow::Invalidate() { InvalidateRect(window_, nullptr, TRUE); }

void Win32TickerWindow::Paint(const std::string& line, std::size_t& scroll, Colour textColour) {
  RECT client{};
  GetClientRect(window_, &client);
  const PaintScope paint(window_);
  const HDC dc = paint.Dc();
  if (!dc) return;
  SetBkMode(dc, TRANSPARENT);

  // How many leading characters fit, in the DC's own font.
  const int length = line.size() < INT_MAX ? static_cast<int>(line.size()) : INT_MAX;
  int fitting = 0;
  SIZE extent{};
  if (!GetTextExtentExPointA(dc, line.c_str(), length, client.right, &fitting, nullptr, &extent)) fitting = length;
  const std::string shown = NextTickerView(line, fitting > 0 ? static_cast<std::size_t>(fitting) : 0, scroll);

  SetTextColor(dc, textColour);
  const int shownLength = shown.size() < INT_MAX ? static_cast<int>(shown.size()) : INT_MAX;
  DrawTextA(dc, shown.c_str(), shownLength, &client, DT_SINGLELINE | DT_VCENTER);
}

void Win32TickerWindow::Destroy() {
  if (window_ && IsWindow(window_)) DestroyWindow(window_);
  window_ = nullptr;
}

}  // namespace orvix::win32
