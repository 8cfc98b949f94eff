// Program entry (the main window comes with the application shell).
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  MessageBoxA(nullptr, "Corvana Orvix", "Corvana Orvix", MB_OK);
  return 0;
}
