// The one narrow interface through which the portable core reaches the system:
// windows, screen pixels, input, time and the message queue. Win32Desktop is the
// product's implementation, SimDesktop the simulated desktop of the tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/StoredDefaultZoom.h"
#include "platform/Types.h"

namespace orvix {

class CxImage;

// Mouse event flags, with the values of the platform's MOUSEEVENTF_*.
enum : std::uint32_t {
  kMouseMove = 0x0001,
  kMouseLeftDown = 0x0002,
  kMouseLeftUp = 0x0004,
  kMouseRightDown = 0x0008,
  kMouseRightUp = 0x0010,
  kMouseMiddleDown = 0x0020,
  kMouseMiddleUp = 0x0040,
  kMouseVirtualDesk = 0x4000,
  kMouseAbsolute = 0x8000,
};

// Keyboard event flag KEYEVENTF_KEYUP.
constexpr std::uint32_t kKeyUp = 0x0002;

// Virtual keys the core uses.
enum : int { kVkLButton = 0x01, kVkRButton = 0x02, kVkControl = 0x11, kVk0 = 0x30, kVkOemPlus = 0xBB, kVkOemMinus = 0xBD };

// The dots per inch of a monitor at 100 % display scaling.
constexpr int kDefaultDpi = 96;

// Window style bit WS_MINIMIZE.
constexpr std::uint32_t kStyleMinimize = 0x20000000;

// One MOUSEINPUT record as SendInput takes it.
struct MouseInput {
  int dx = 0;
  int dy = 0;
  std::uint32_t mouseData = 0;
  std::uint32_t flags = 0;
  std::uint32_t time = 0;
  std::uintptr_t extraInfo = 0;
  friend bool operator==(const MouseInput&, const MouseInput&) = default;
};

// One KEYBDINPUT record as SendInput takes it.
struct KeyInput {
  std::uint16_t virtualKey = 0;
  std::uint16_t scanCode = 0;
  std::uint32_t flags = 0;
  std::uint32_t time = 0;
  std::uintptr_t extraInfo = 0;
  friend bool operator==(const KeyInput&, const KeyInput&) = default;
};

// The GetSystemMetrics values the core asks for.
enum class Metric {
  ScreenWidth,    // SM_CXSCREEN, primary screen
  ScreenHeight,   // SM_CYSCREEN
  SwapButton,     // SM_SWAPBUTTON, non-zero when left and right are swapped
  VirtualLeft,    // SM_XVIRTUALSCREEN
  VirtualTop,     // SM_YVIRTUALSCREEN
  VirtualWidth,   // SM_CXVIRTUALSCREEN
  VirtualHeight,  // SM_CYVIRTUALSCREEN
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  // --- windows ---
  // Top-level windows from the top of the stacking order down (EnumWindows order).
  virtual std::vector<WindowId> TopLevelWindows() = 0;
  // Every descendant of a window, in EnumChildWindows order.
  virtual std::vector<WindowId> Descendants(WindowId window) = 0;
  virtual bool IsWindow(WindowId window) = 0;
  virtual bool IsVisible(WindowId window) = 0;    // IsWindowVisible
  virtual bool IsMinimized(WindowId window) = 0;  // IsIconic / WS_MINIMIZE
  // GetWindowTextA / GetClassNameA into a buffer of bufferSize bytes (so at most
  // bufferSize - 1 characters come back).
  virtual std::string WindowTitle(WindowId window, std::size_t bufferSize) = 0;
  virtual std::string WindowClass(WindowId window, std::size_t bufferSize) = 0;
  // Outer rectangle in screen coordinates (GetWindowRect); false when no window.
  [[nodiscard]] virtual bool GetWindowRect(WindowId window, WindowRect& rect) = 0;
  virtual WindowId Parent(WindowId window) = 0;  // GetParent
  virtual WindowId DesktopWindow() = 0;          // GetDesktopWindow
  virtual WindowId WindowFromPoint(Point screenPoint) = 0;
  virtual WindowId ForegroundWindow() = 0;
  virtual bool SetForegroundWindow(WindowId window) = 0;
  // Asks for the window to be brought to the front and returns at once:
  // refused, done, or pending while another program (a window manager) acts
  // on it in its own time. A desktop that acts at once does what
  // SetForegroundWindow does.
  enum class ForegroundRequest { Refused, Done, Pending };
  virtual ForegroundRequest RequestForeground(WindowId window) {
    return SetForegroundWindow(window) ? ForegroundRequest::Done : ForegroundRequest::Refused;
  }
  // False for a desktop that shows whole monitors and no windows (a Wayland
  // desktop shared through its portal): the game is looked for on the
  // monitor, DesktopWindow(), and since nothing there tells which window has
  // the keyboard, no keys are sent to it.
  virtual bool ListsWindows() { return true; }
  // The dots per inch of the monitor the window is on (96 is 100 % scaling).
  // A desktop that cannot tell reports 96.
  virtual int WindowDpi(WindowId window) {
    (void)window;
    return kDefaultDpi;
  }
  // The version of the program that made the window, as its executable tells
  // it ("153.9.0"); empty when it cannot be read.
  virtual std::string WindowProgramVersion(WindowId window) {
    (void)window;
    return {};
  }
  // The arguments the process behind the window was started with, its
  // program's name first; empty when they cannot be read.
  virtual std::vector<std::string> WindowProcessArguments(WindowId window) {
    (void)window;
    return {};
  }
  // A preference of the browser profile behind the window, as the profile
  // stores it (the text of a string preference); empty when unset or unread.
  virtual std::string WindowBrowserPreference(WindowId window, const std::string& name) {
    (void)window;
    (void)name;
    return {};
  }

  // The default zoom the profile of the browser behind the window stores
  // (what Ctrl+0 returns its pages to); unset when nothing says otherwise.
  virtual StoredDefaultZoom WindowBrowserDefaultZoom(WindowId window, BrowserEngine engine) {
    (void)window;
    (void)engine;
    return {};
  }

  // --- screen ---
  // Copies the inclusive screen rectangle into a 24-bit image of
  // (right - left + 1) x (bottom - top + 1) pixels whose pixel (0, 0) is (left, top).
  // The image is created in any case; the result says whether the copy succeeded.
  virtual bool CaptureScreen(const PixelArea& area, CxImage& out) = 0;

  // --- input ---
  // One SendInput call; false when the system took none of it (it refused
  // the move, or a button after a refused move, which would act elsewhere).
  virtual bool SendMouseInput(const MouseInput& input) = 0;
  // One SendInput call; false when the key could not be sent (no key of the
  // keyboard makes it, the system refused the input).
  virtual bool SendKeyInput(const KeyInput& input) = 0;
  virtual Point CursorPos() = 0;
  // Whether CursorPos() is where the user's pointer is: a desktop that tells
  // no program where the pointer is may not know it yet.
  virtual bool CursorKnown() { return true; }
  virtual void SetCursorPos(Point screenPoint) = 0;  // SetCursorPos: no input event
  virtual bool IsKeyDown(int virtualKey) = 0;  // high bit of GetAsyncKeyState
  virtual int GetSystemMetric(Metric metric) = 0;

  // --- time and messages ---
  virtual std::uint32_t TickCount() = 0;  // GetTickCount: ms, 32-bit, wrapping
  virtual void Sleep(std::uint32_t ms) = 0;
  // Removes, translates and dispatches every waiting message of the thread.
  virtual void PumpMessages() = 0;
  // True once the display itself has gone away (the X server ended, the
  // session was logged out): nothing can be seen or pressed any more.
  virtual bool DisplayGone() { return false; }
};

}  // namespace orvix
