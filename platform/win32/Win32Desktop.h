// The product's Desktop: every method is the one user32/gdi32 call its name says.
#pragma once
#include <windows.h>

#include "platform/Desktop.h"

namespace orvix::win32 {

inline HWND ToHwnd(WindowId window) { return reinterpret_cast<HWND>(window); }
inline WindowId ToWindowId(HWND window) { return reinterpret_cast<WindowId>(window); }

class Win32Desktop : public Desktop {
 public:
  std::vector<WindowId> TopLevelWindows() override;
  std::vector<WindowId> Descendants(WindowId window) override;
  bool IsWindow(WindowId window) override;
  bool IsVisible(WindowId window) override;
  bool IsMinimized(WindowId window) override;
  std::string WindowTitle(WindowId window, std::size_t bufferSize) override;
  std::string WindowClass(WindowId window, std::size_t bufferSize) override;
  [[nodiscard]] bool GetWindowRect(WindowId window, WindowRect& rect) override;
  WindowId Parent(WindowId window) override;
  WindowId DesktopWindow() override;
  WindowId WindowFromPoint(Point screenPoint) override;
  WindowId ForegroundWindow() override;
  bool SetForegroundWindow(WindowId window) override;
  int WindowDpi(WindowId window) override;
  // The version resource of the window's process executable.
  std::string WindowProgramVersion(WindowId window) override;
  // The Firefox profile of the window's process: the one its command line
  // names, else this user's default one (see ProfilePreferences.h).
  std::vector<std::string> WindowProcessArguments(WindowId window) override;
  std::string WindowBrowserPreference(WindowId window, const std::string& name) override;
  StoredDefaultZoom WindowBrowserDefaultZoom(WindowId window, BrowserEngine engine) override;

  bool CaptureScreen(const PixelArea& area, CxImage& out) override;

  bool SendMouseInput(const MouseInput& input) override;
  bool SendKeyInput(const KeyInput& input) override;
  Point CursorPos() override;
  void SetCursorPos(Point screenPoint) override;
  bool IsKeyDown(int virtualKey) override;
  int GetSystemMetric(Metric metric) override;

  std::uint32_t TickCount() override;
  void Sleep(std::uint32_t ms) override;
  void PumpMessages() override;

 private:
  // The last absolute move this desktop sent: a button event that carries no
  // position is sent at this point (see SendMouseInput).
  bool haveMove_ = false;
  MouseInput lastMove_;
};

}  // namespace orvix::win32
