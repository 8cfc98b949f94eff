// Program entry: loads the settings, seeds the random bet and runs the main window.
#include <windows.h>

#include <cstdlib>
#include <ctime>

#include "app/MainWindow.h"
#include "settings/LoadSettings.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  orvix::LoadSettings();
  static orvix::MainWindow mainWindow;
  if (!mainWindow.Create(instance, showCommand)) return 1;
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
