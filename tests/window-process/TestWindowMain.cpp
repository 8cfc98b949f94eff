// orvix-test-window: a plain top-level window in a process of its own, for the
// Windows tests that look at the process behind a window. "--title T" names
// the window; every other argument is only there to be read from outside, as
// a browser's options are. It ends when its window is closed.
#include <windows.h>

#include <string>

namespace {

std::wstring TitleArgument() {
  std::wstring title = L"orvix-test-window";
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!argv) return title;
  for (int i = 1; i + 1 < count; ++i)
    if (std::wstring(argv[i]) == L"--title") title = argv[i + 1];
  LocalFree(argv);
  return title;
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = L"OrvixTestWindow";
  if (!RegisterClassW(&windowClass)) return 1;
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, TitleArgument().c_str(), WS_OVERLAPPEDWINDOW, 40, 40,
                                200, 120, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, SW_SHOWNOACTIVATE);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
