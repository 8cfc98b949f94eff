// Program entry: hands control to the application object.
#include <windows.h>

#include "ui/framework/CWinApp.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  orvix::CWinApp* application = orvix::CWinApp::Current();
  return application ? application->Main(instance) : 1;
}
