// Stands in for MFC's CWinApp: the one application object, constructed before
// the program's entry; WinMain hands control to its InitInstance.
#pragma once
#include <windows.h>

namespace orvix {

class CWnd;

class CWinApp {
 public:
  explicit CWinApp(const char* appName = nullptr);
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  // The application object, or null when the program has none.
  static CWinApp* Current();

  // Called from WinMain: sets up the common controls, runs InitInstance and,
  // when it returns true, the message loop. Returns the process exit code.
  int Main(HINSTANCE instance);

  // True keeps the application running a message loop; false ends it.
  virtual bool InitInstance() { return false; }

  HINSTANCE Instance() const { return instance_; }
  const char* AppName() const { return appName_; }
  CWnd* m_pMainWnd = nullptr;

 private:
  HINSTANCE instance_ = nullptr;
  const char* appName_;
};

// Where dialogs, bitmaps and icons are loaded from: the executable itself.
HINSTANCE ResourceInstance();

}  // namespace orvix
