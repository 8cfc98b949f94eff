#include "gamehost/HostWindow.h"

#include <windowsx.h>

#include "screen/image/CxImage.h"

namespace orvix::gamehost {

namespace {

constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT kFrameMs = 30;
constexpr int kTabStripHeight = 34;
constexpr int kWindowButtonsWidth = 120;

// The browser's own parts grow with the display scale.
int Scaled(int value, const refgame::BrowserGameSession& session) { return value * session.Scale() / 100; }

refgame::BrowserGameSession* SessionOf(HWND window) {
  return reinterpret_cast<refgame::BrowserGameSession*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

void Paint(HWND window, refgame::BrowserGameSession& session) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  CxImage picture;
  session.Render(client.right, client.bottom, GetTickCount(), picture);
  if (picture.IsValid()) {
    SetDIBitsToDevice(dc, 0, 0, picture.GetWidth(), picture.GetHeight(), 0, 0, 0, picture.GetHeight(), picture.Bits(),
                      reinterpret_cast<const BITMAPINFO*>(picture.Block()), DIB_RGB_COLORS);
  }
  EndPaint(window, &ps);
}

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  refgame::BrowserGameSession* session = SessionOf(window);
  if (!session) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_CREATE:
      SetTimer(window, kFrameTimer, kFrameMs, nullptr);
      return 0;
    case WM_TIMER:
      if (wParam == kFrameTimer && session->Tick(GetTickCount())) InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint(window, *session);
      return 0;
    case WM_SIZE:
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_NCHITTEST: {
      // The tab strip moves the window, like a browser's; the rest is the page.
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(window, &p);
      RECT client;
      GetClientRect(window, &client);
      if (p.y >= 0 && p.y < Scaled(kTabStripHeight, *session) && p.x > Scaled(280, *session) &&
          p.x < client.right - Scaled(kWindowButtonsWidth, *session))
        return HTCAPTION;
      return HTCLIENT;
    }
    case WM_LBUTTONDOWN: {
      const Point p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      RECT client;
      GetClientRect(window, &client);
      // The close box at the right end of the tab strip.
      if (p.y < Scaled(kTabStripHeight, *session) && p.x >= client.right - Scaled(40, *session)) {
        PostMessageA(window, WM_CLOSE, 0, 0);
        return 0;
      }
      session->Click(p, GetTickCount());
      // Drawn before the next input is taken, as a page repaints after a click:
      // left to WM_PAINT's turn, a busy machine could show the state before the
      // click for a while after it was taken.
      InvalidateRect(window, nullptr, FALSE);
      UpdateWindow(window);
      return 0;
    }
    case WM_KEYDOWN:
      if (session->KeyDown(static_cast<int>(wParam), GetKeyState(VK_CONTROL) < 0)) {
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
      }
      return 0;
    case WM_DESTROY:
      KillTimer(window, kFrameTimer);
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

HWND CreateHostWindow(HINSTANCE instance, const refgame::HostOptions& options, refgame::BrowserGameSession& session) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = HostWindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  wc.lpszClassName = kWindowClass;
  if (!RegisterClassExA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
  return CreateWindowExA(WS_EX_APPWINDOW, kWindowClass, options.title.c_str(),
                         WS_POPUP | WS_VISIBLE | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, options.x, options.y,
                         options.width, options.height, nullptr, nullptr, instance, &session);
}

}  // namespace orvix::gamehost
