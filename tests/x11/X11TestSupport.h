// What the X11 desktop tests share: their own connection to the display (the
// desktop under test has another), small windows with a class, a title and a
// picture, and waits for events and conditions, each with a deadline and a
// name for what it waits for. Include it after gtest and the core's headers:
// Xlib's macros (None, Bool, Status) would clash with names in them.
#pragma once
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "platform/x11/X11Desktop.h"

namespace orvix::x11test {

constexpr auto kDeadline = std::chrono::seconds(5);

// Polls `condition` until it holds or the deadline passes; false, with a test
// failure naming `what`, when it never held.
bool WaitUntil(const std::function<bool()>& condition, const std::string& what);

// One 8-bit channel value that 5 and 6-bit screens keep exactly: the n-th of
// 2^bits evenly spread values, its bits repeated as screens widen them.
int ExactChannel(int n, int bits);

struct Rgb {
  int red = 0, green = 0, blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour the test pictures have at (x, y): red follows x, green y, blue
// both, so neighbouring pixels differ; each colour survives a 16-bit screen.
Rgb PatternColour(int x, int y);

// The tests' own connection (one for the program), opened from $DISPLAY;
// throws when there is none.
class TestDisplay {
 public:
  TestDisplay();
  ~TestDisplay();
  Display* Get() const { return display_; }
  Window Root() const { return DefaultRootWindow(display_); }
  // Whether a window manager runs (its check window names itself).
  bool HasWindowManager();
  // Atom by name.
  Atom AtomNamed(const char* name) { return XInternAtom(display_, name, False); }
  std::vector<unsigned long> LongProperty(Window window, const char* name, Atom type);

 private:
  Display* display_ = nullptr;
};

struct WindowOptions {
  WindowRect rect{100, 100, 420, 340};  // where the window asks to be, client area
  std::string instance = "orvixtest";
  std::string className = "OrvixTest";
  std::string title = "Orvix test window";
  unsigned border = 0;
  bool overrideRedirect = false;  // placed exactly, above the window manager's windows
  bool pattern = false;           // the PatternColour picture as its background
  Window parent = None;           // None: a top-level window
};

// A window of the test's connection, destroyed with the object.
class TestWindow {
 public:
  TestWindow(TestDisplay& display, const WindowOptions& options);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  Window Id() const { return window_; }
  WindowId AsWindowId() const { return static_cast<WindowId>(window_); }
  // Maps the window and waits until it shows: exposed, and with a window
  // manager also managed (WM_STATE set) and placed.
  void Show();
  // Destroys the window; with a window manager, waits until it has let go of it.
  void Destroy();
  // The window went with its destroyed parent: nothing left to destroy.
  void MarkDestroyedWithParent() { window_ = None; }
  // The client area's origin on the root, asked of the server.
  Point ClientOrigin();
  // _NET_FRAME_EXTENTS left, right, top, bottom; zeros when the window has none.
  std::vector<unsigned long> FrameExtents();
  // The next event of this type for the window that `accept` takes, within the deadline.
  std::optional<XEvent> WaitForEvent(int type, const std::function<bool(const XEvent&)>& accept,
                                     const std::string& what);
  // Drops the events waiting for this window.
  void DropEvents();

 private:
  TestDisplay& display_;
  WindowOptions spec_;
  Window window_ = None;
  Pixmap background_ = None;
};

// The desktop under test on $DISPLAY; a test failure when it cannot be opened.
std::unique_ptr<X11Desktop> OpenDesktop();

}  // namespace orvix::x11test
