#include "ui/framework/CWinApp.h"

#include <commctrl.h>

namespace orvix {

namespace {
CWinApp* g_application = nullptr;
}

CWinApp::CWinApp(const char* appName) : appName_(appName) { g_application = this; }

CWinApp::~CWinApp() {
  if (g_application == this) g_application = nullptr;
}

CWinApp* CWinApp::Current() { return g_application; }

int CWinApp::Main(HINSTANCE instance) {
  instance_ = instance;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  if (!InitInstance()) return 0;
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}

HINSTANCE ResourceInstance() { return GetModuleHandleA(nullptr); }

}  // namespace orvix
