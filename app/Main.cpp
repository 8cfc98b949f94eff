// Program entry and a placeholder main window: a small window that will run the
// game locator on its search timer and shows its status line meanwhile.
#include <windows.h>

namespace {

constexpr char kWindowClass[] = "OrvixMainWindow";
constexpr char kWindowTitle[] = "Corvana Orvix";
constexpr UINT_PTR kSearchTimer = 104;
constexpr UINT kSearchPeriodMs = 500;

const char* g_status = "Searching for game area";

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      SetTimer(window, kSearchTimer, kSearchPeriodMs, nullptr);
      return 0;
    case WM_TIMER:
      if (wParam == kSearchTimer) {
        // One-shot: stopped first, started again once the step is done.
        KillTimer(window, kSearchTimer);
        // The locator's search cycle runs here once the game screen lands.
        InvalidateRect(window, nullptr, TRUE);
        SetTimer(window, kSearchTimer, kSearchPeriodMs, nullptr);
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      client.left += 8;
      SetBkMode(dc, TRANSPARENT);
      DrawTextA(dc, g_status, -1, &client, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      KillTimer(window, kSearchTimer);
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = MainWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  if (!RegisterClassA(&windowClass)) return 1;

  HWND window = CreateWindowExA(0, kWindowClass, kWindowTitle, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                CW_USEDEFAULT, CW_USEDEFAULT, 320, 90, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, showCommand);
  UpdateWindow(window);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
