// A simulated desktop for tests: virtual top-level windows in stacking order, a
// screen composed from their pictures, a virtual cursor and mouse buttons, a
// virtual clock, and a record of every input event sent.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "screen/image/CxImage.h"

namespace orvix {

class SimDesktop : public Desktop {
 public:
  struct Window {
    WindowId id = 0;
    WindowId parent = 0;  // 0 for top-level windows
    std::string className;
    std::string title;
    WindowRect rect;  // outer rectangle, screen coordinates, right and bottom exclusive
    bool visible = true;
    bool minimized = false;
    Colour fill = 0xFFFFFF;  // drawn when there is neither picture nor painter
    // The dots per inch of the monitor the window is on (children: their top-level window's).
    int dpi = kDefaultDpi;
    // What the window's program tells of itself: its version and the
    // preferences of its profile (top-level windows only).
    std::string programVersion;
    std::map<std::string, std::string> preferences;
    std::vector<std::string> arguments;  // of its process, the program's name first
    StoredDefaultZoom defaultZoom;       // its profile's
    CxImage picture;         // 24-bit, drawn with its (0, 0) at the rectangle's top-left
    // Paints the window's picture on demand (rect width x height); wins over `picture`.
    std::function<void(CxImage&)> painter;
    // A button event (kMouse*Down / *Up flag) at a point in window coordinates.
    std::function<void(std::uint32_t flags, Point windowPoint)> onMouse;
    std::function<void(const KeyInput&)> onKey;
  };

  // What the program sent or did, in order, stamped with the virtual clock.
  struct Event {
    enum class Kind { Mouse, Key, Sleep, Pump } kind = Kind::Mouse;
    std::uint32_t tick = 0;
    MouseInput mouse;
    KeyInput key;
    std::uint32_t sleepMs = 0;
    Point cursor;  // the cursor after the event
  };

  explicit SimDesktop(int screenWidth = 1920, int screenHeight = 1080);

  // --- building the scene ---
  // A new top-level window on top of the stack.
  WindowId AddWindow(const std::string& className, const std::string& title, WindowRect rect);
  WindowId AddChild(WindowId parent, const std::string& className, const std::string& title);
  Window& Get(WindowId id);
  void RaiseToTop(WindowId id);
  void LowerToBottom(WindowId id);
  void Close(WindowId id);  // destroys the window and its children
  void MoveWindow(WindowId id, WindowRect rect);
  void SetBackground(Colour colour) { background_ = colour; }
  // While set, every capture fails as a failed blit does: the image is still
  // filled with what is on the screen, but the capture reports that it did not work.
  void SetCaptureFails(bool fails) { captureFails_ = fails; }
  // The virtual screen (several monitors): left, top, width, height.
  void SetVirtualScreen(int left, int top, int width, int height);

  // --- the user ---
  void SetCursor(Point p) { cursor_ = p; }
  void SetUserKeyDown(int virtualKey, bool down);
  void SetSwapButtons(bool swapped) { swapButtons_ = swapped; }
  // Virtual keys no key of the keyboard makes: SendKeyInput refuses them.
  std::set<int> unsendableKeys;
  // A desktop that shows whole monitors and lists no windows (a Wayland
  // desktop through its portal): no window list, the screen is the one
  // window, always in front, and what the desktop tells of "its" browser is
  // told of `monitorBrowser`'s (0: none known).
  bool listsWindows = true;
  WindowId monitorBrowser = 0;
  // A window manager that brings a requested window to the front only this
  // long after the request (RequestForeground); 0: at once.
  std::uint32_t activationDelayMs = 0;
  // A desktop that refuses every pointer move (a portal that takes no
  // position outside its stream's size): the move and the presses after it
  // are refused.
  bool refusesMoves = false;
  // A desktop that puts the pointer elsewhere than asked (a portal that
  // reads positions in other coordinates than it was sent): where a move to
  // the point lands; none: at the point.
  std::function<Point(Point)> movesLandAt;
  // The display going away (a logout, a crashed X server).
  bool displayGone = false;
  bool DisplayGone() override { return displayGone; }
  // Called on every PumpMessages (e.g. the user clicking a button of the program).
  std::function<void()> onPump;
  // Called on every Sleep after the clock has advanced.
  std::function<void(std::uint32_t ms)> onSleep;

  // --- the clock ---
  void SetTick(std::uint32_t tick) { tick_ = tick; }
  void Advance(std::uint32_t ms) { tick_ += ms; }

  // --- the record ---
  // Off for long runs: events and clicks are then not kept.
  bool keepRecord = true;
  std::vector<Event> events;
  void ClearEvents() { events.clear(); }
  std::vector<MouseInput> MouseEvents() const;
  std::vector<KeyInput> KeyEvents() const;
  // Clicks that reached windows: the screen point of each button-down event.
  std::vector<Point> clicks;

  // The whole screen as the capture sees it.
  CxImage ComposeScreen();

  // --- Desktop ---
  std::vector<WindowId> TopLevelWindows() override;
  std::vector<WindowId> Descendants(WindowId window) override;
  bool IsWindow(WindowId window) override;
  bool IsVisible(WindowId window) override;
  bool IsMinimized(WindowId window) override;
  std::string WindowTitle(WindowId window, std::size_t bufferSize) override;
  std::string WindowClass(WindowId window, std::size_t bufferSize) override;
  [[nodiscard]] bool GetWindowRect(WindowId window, WindowRect& rect) override;
  WindowId Parent(WindowId window) override;
  WindowId DesktopWindow() override { return kDesktopId; }
  WindowId WindowFromPoint(Point screenPoint) override;
  WindowId ForegroundWindow() override;
  bool SetForegroundWindow(WindowId window) override;
  bool ListsWindows() override { return listsWindows; }
  ForegroundRequest RequestForeground(WindowId window) override;
  int WindowDpi(WindowId window) override;
  std::string WindowProgramVersion(WindowId window) override;
  std::vector<std::string> WindowProcessArguments(WindowId window) override;
  std::string WindowBrowserPreference(WindowId window, const std::string& name) override;
  StoredDefaultZoom WindowBrowserDefaultZoom(WindowId window, BrowserEngine engine) override;
  bool CaptureScreen(const PixelArea& area, CxImage& out) override;
  bool SendMouseInput(const MouseInput& input) override;
  bool SendKeyInput(const KeyInput& input) override;
  Point CursorPos() override { return cursor_; }
  void SetCursorPos(Point screenPoint) override { cursor_ = screenPoint; }
  bool IsKeyDown(int virtualKey) override;
  int GetSystemMetric(Metric metric) override;
  std::uint32_t TickCount() override { return tick_; }
  void Sleep(std::uint32_t ms) override;
  void PumpMessages() override;

  static constexpr WindowId kDesktopId = 0x10010;

 private:
  void PaintWindow(Window& w, CxImage& screen, const PixelArea& area);
  // The top-level window that shows at a point, whatever the desktop lists.
  WindowId WindowAt(Point p);
  // The window whose program answers for `window`: monitorBrowser for the
  // screen of a desktop without windows.
  WindowId Answering(WindowId window) const;

  int screenWidth_;
  int screenHeight_;
  WindowRect virtualScreen_;  // the virtual screen's bounds
  std::map<WindowId, Window> windows_;
  std::vector<WindowId> stack_;  // top-level windows, top first
  WindowId nextId_ = 0x20000;
  WindowId foreground_ = 0;
  WindowId requestedForeground_ = 0;  // in front once the clock reaches activationDue_
  std::uint32_t activationDue_ = 0;
  Colour background_ = 0x804000;
  Point cursor_;
  std::set<int> userKeys_;
  bool swapButtons_ = false;
  bool captureFails_ = false;
  std::uint32_t tick_ = 100000;
};

}  // namespace orvix
