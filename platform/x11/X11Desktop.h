// The Desktop of an X display: top-level windows from the window manager's
// client list (or the root's children when none runs), pixels through MIT-SHM
// or XGetImage, input through XTEST. A WindowId is an X window id; a top-level
// window is the client window the application made, its outer rectangle the
// window manager's frame around it.
//
// Xlib's headers stay out of this one: their macros (None, Bool, Status, ...)
// would clash with the names of whoever includes it.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/x11/KeyPlace.h"
#include "platform/Desktop.h"

struct _XDisplay;
typedef struct _XDisplay Display;  // as Xlib declares it

namespace orvix {

namespace x11 {
class HeldInput;
class ServerClock;
class ScreenCapture;
}

class X11Desktop : public Desktop {
 public:
  // Connects to the display (nullptr: the one $DISPLAY names). Null, with a
  // one-line reason in `error`, when there is no display, it cannot be opened,
  // or the server lacks the XTEST extension that input needs.
  static std::unique_ptr<X11Desktop> Open(const char* displayName, std::string& error);
  ~X11Desktop() override;

  // The connection, for tests that look at the same server.
  ::Display* NativeDisplay() const { return display_.get(); }

  std::vector<WindowId> TopLevelWindows() override;
  std::vector<WindowId> Descendants(WindowId window) override;
  // False once the window is destroyed: how a closed browser window shows.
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
  // The request, then up to a second's wait for the window manager to act on it.
  bool SetForegroundWindow(WindowId window) override;
  ForegroundRequest RequestForeground(WindowId window) override;
  int WindowDpi(WindowId window) override;
  // From the process that set the window's _NET_WM_PID (see ProgramVersion.h
  // and ProfilePreferences.h).
  std::string WindowProgramVersion(WindowId window) override;
  std::vector<std::string> WindowProcessArguments(WindowId window) override;
  std::string WindowBrowserPreference(WindowId window, const std::string& name) override;
  StoredDefaultZoom WindowBrowserDefaultZoom(WindowId window, BrowserEngine engine) override;

  bool CaptureScreen(const PixelArea& area, CxImage& out) override;

  bool SendMouseInput(const MouseInput& input) override;
  // Every key and button pressed here is recorded until its release; while
  // any is held, the signals that end a program wait (see HeldInput.h). The
  // desktop's end releases whatever is still held.
  bool SendKeyInput(const KeyInput& input) override;
  void ReleaseHeldInput();
  Point CursorPos() override;
  void SetCursorPos(Point screenPoint) override;
  bool IsKeyDown(int virtualKey) override;
  int GetSystemMetric(Metric metric) override;

  std::uint32_t TickCount() override;
  void Sleep(std::uint32_t ms) override;
  void PumpMessages() override;
  // Once the connection to the server is lost; every call fails harmlessly after it.
  bool DisplayGone() override;

 private:
  struct DisplayCloser {
    void operator()(::Display* display) const;
  };

  // A key pressed through SendKeyInput, and where.
  struct PressedKey {
    x11::KeyPlace place;
  };

  explicit X11Desktop(::Display* display);
  void ReleaseKey(const PressedKey& key);
  long WindowProcess(WindowId window);  // 0 when the window names none
  // Whether the window manager activates windows on request: it runs, and its
  // _NET_SUPPORTED list names _NET_ACTIVE_WINDOW. Else the input focus tells
  // and sets the front window, as without a window manager.
  bool ActivatesOnRequest();

  std::unique_ptr<::Display, DisplayCloser> display_;
  std::unique_ptr<x11::ScreenCapture> capture_;
  std::unique_ptr<x11::HeldInput> held_;
  std::unique_ptr<x11::ServerClock> clock_;
  std::map<int, PressedKey> keysDown_;  // by virtual key
  std::vector<unsigned> boundKeycodes_;  // spare key codes given a keysym, unbound at the end
  bool gone_ = false;
  unsigned long activationReadFor_ = 0;  // the window manager whose list `activates_` holds
  bool activates_ = false;
};

}  // namespace orvix
