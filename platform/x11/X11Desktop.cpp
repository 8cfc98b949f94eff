#include "platform/x11/X11Desktop.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "platform/x11/AbsolutePointer.h"
#include "browser/BrowserClasses.h"
#include "platform/x11/HeldInput.h"
#include "platform/x11/KeyboardLayout.h"
#include "platform/procfs/ProcessArguments.h"
#include "platform/procfs/ProfilePreferences.h"
#include "platform/procfs/ProgramVersion.h"
#include "platform/x11/ResourceDpi.h"
#include "platform/x11/ScreenCapture.h"
#include "platform/x11/ScreenGeometry.h"
#include "platform/x11/ServerTime.h"
#include "platform/x11/VirtualKeys.h"
#include "platform/x11/WindowProperties.h"
#include "platform/procfs/BrowserProfileZoom.h"
#include "platform/x11/RootlessXWayland.h"
#include "platform/x11/X11ErrorTrap.h"
#include "platform/x11/X11Handles.h"

namespace orvix {

using x11::X11ErrorTrap;

namespace {

constexpr long kIconicState = 3;  // WM_STATE's IconicState
// More than any frame's side: _NET_FRAME_EXTENTS beyond it are not believed.
constexpr unsigned long kMostFrameExtent = 4096;
// How deep a frame may nest its client: deeper windows are the client's own.
constexpr int kMostFrameDepth = 3;
// How long SetForegroundWindow waits for the window manager to activate the window.
constexpr auto kActivationDeadline = std::chrono::milliseconds(1000);
constexpr auto kActivationPoll = std::chrono::milliseconds(2);
// Mouse wheel flag and the wheel's step, as the platform defines them.
constexpr std::uint32_t kMouseWheel = 0x0800;
constexpr int kWheelDelta = 120;

Window ToWindow(WindowId window) { return static_cast<Window>(window); }

Window RootOf(Display* display) { return DefaultRootWindow(display); }

Atom AtomNamed(Display* display, const char* name) { return XInternAtom(display, name, False); }

// The window manager's check window when an EWMH window manager runs, else None.
Window WindowManager(Display* display) {
  X11ErrorTrap trap(display);
  const Atom check = AtomNamed(display, "_NET_SUPPORTING_WM_CHECK");
  const auto wm = x11::FirstLong(display, RootOf(display), check, XA_WINDOW);
  if (!wm || *wm == None) return None;
  // The check window names itself while its window manager lives; a stale id does not.
  const auto self = x11::FirstLong(display, *wm, check, XA_WINDOW);
  if (trap.Failed() || !self || *self != *wm) return None;
  return *wm;
}

// Whether the window manager lists _NET_ACTIVE_WINDOW in _NET_SUPPORTED.
bool SupportsActiveWindow(Display* display) {
  X11ErrorTrap trap(display);
  const Atom wanted = AtomNamed(display, "_NET_ACTIVE_WINDOW");
  for (unsigned long atom : x11::LongProperty(display, RootOf(display), AtomNamed(display, "_NET_SUPPORTED"), XA_ATOM))
    if (atom == wanted) return !trap.Failed();
  return false;
}

// The child of the root that holds the window (the frame of a managed client);
// None when the window does not exist or is the root.
Window RootChildOf(Display* display, Window window) {
  const Window root = RootOf(display);
  X11ErrorTrap trap(display);
  while (window != None && window != root) {
    Window treeRoot = None, parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &treeRoot, &parent, &children, &count)) return None;
    x11::XFreed<Window> owned(children);
    if (parent == root) return window;
    window = parent;
  }
  return None;
}

// A child of the root, or a client window a window manager put in its frame (it
// sets WM_STATE on every window it manages).
bool IsTopLevel(Display* display, Window window) {
  if (window == None || window == RootOf(display)) return false;
  X11ErrorTrap trap(display);
  if (RootChildOf(display, window) == window) return true;
  const Atom wmState = AtomNamed(display, "WM_STATE");
  return !x11::LongProperty(display, window, wmState, wmState).empty() && !trap.Failed();
}

// Where an absolute move record puts the pointer.
Point PixelOfMove(Display* display, const MouseInput& input) {
  const WindowRect span = (input.flags & kMouseVirtualDesk) ? x11::RootRect(display) : x11::PrimaryMonitorRect(display);
  return Point{x11::PixelOfNormalised(input.dx, span.left, span.Width()),
               x11::PixelOfNormalised(input.dy, span.top, span.Height())};
}

// GetWindowTextA into `bufferSize` bytes: at most bufferSize - 1 of them, and
// here never the first half of a UTF-8 character.
std::string Truncated(std::string text, std::size_t bufferSize) {
  if (bufferSize == 0) return {};
  if (text.size() < bufferSize) return text;
  std::size_t end = bufferSize - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

std::vector<Window> ChildrenTopFirst(Display* display, Window window);

// The window itself when it has WM_STATE (a window manager manages it) or no
// descendant has; else the first descendant with WM_STATE, breadth first: the
// client inside a frame, as xprop and xdotool find it.
Window ClientInFrame(Display* display, Window frame) {
  const Atom wmState = AtomNamed(display, "WM_STATE");
  const auto managed = [&](Window w) { return !x11::LongProperty(display, w, wmState, wmState).empty(); };
  if (managed(frame)) return frame;
  std::vector<Window> level{frame};
  for (int depth = 0; depth < kMostFrameDepth && !level.empty(); ++depth) {
    std::vector<Window> next;
    for (Window w : level)
      for (Window child : ChildrenTopFirst(display, w)) {
        if (managed(child)) return child;
        next.push_back(child);
      }
    level = std::move(next);
  }
  return frame;
}

std::vector<Window> ChildrenTopFirst(Display* display, Window window) {
  Window root = None, parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return {};
  x11::XFreed<Window> owned(children);
  // XQueryTree lists the children bottom first.
  std::vector<Window> list(children, children + count);
  std::reverse(list.begin(), list.end());
  return list;
}

void CollectDescendants(Display* display, Window window, std::vector<WindowId>& out) {
  for (Window child : ChildrenTopFirst(display, window)) {
    out.push_back(child);
    CollectDescendants(display, child, out);
  }
}

}  // namespace

std::unique_ptr<X11Desktop> X11Desktop::Open(const char* displayName, std::string& error) {
  error.clear();
  const char* named = XDisplayName(displayName);
  const std::string name = named ? named : "";
  if (name.empty()) {
    error = "no X display: DISPLAY is not set";
    return nullptr;
  }
  x11::DisplayHandle display(XOpenDisplay(displayName));
  if (!display) {
    error = "cannot open X display \"" + name + "\"";
    return nullptr;
  }
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display.get(), &eventBase, &errorBase, &major, &minor)) {
    error = "X display \"" + name + "\" has no XTEST extension for synthesized input";
    return nullptr;
  }
  if (x11::IsRootlessXWayland(display.get())) {
    error = "X display \"" + name + "\" is the XWayland of a Wayland desktop, which shows no program the other " +
            "windows: play through the desktop's portal (--desktop portal), or log in to an X11 session";
    return nullptr;
  }
  std::unique_ptr<X11Desktop> desktop(new X11Desktop(display.release()));
  // A lost connection (the server ended, a logout) is told, not the end of the
  // process: Xlib's default would exit with status 1 at once, without the
  // summary. After the handler returns, every call on the connection fails.
  XSetIOErrorHandler([](Display*) { return 0; });
  XSetIOErrorExitHandler(
      desktop->display_.get(), [](Display*, void* gone) { *static_cast<bool*>(gone) = true; }, &desktop->gone_);
  return desktop;
}

X11Desktop::X11Desktop(Display* display)
    : display_(display),
      capture_(std::make_unique<x11::ScreenCapture>(display, x11::CaptureMethod::Automatic)),
      held_(std::make_unique<x11::HeldInput>(display)),
      clock_(std::make_unique<x11::ServerClock>(display)) {}

X11Desktop::~X11Desktop() {
  // Before the connection they use; nothing pressed stays down, no key code stays bound.
  ReleaseHeldInput();
  held_.reset();
  for (unsigned code : boundKeycodes_) x11::UnbindKeycode(display_.get(), code);
  capture_.reset();
  clock_.reset();
}

void X11Desktop::DisplayCloser::operator()(Display* display) const {
  if (display) XCloseDisplay(display);
}

std::vector<WindowId> X11Desktop::TopLevelWindows() {
  Display* display = display_.get();
  X11ErrorTrap trap(display);
  std::vector<WindowId> windows;
  if (WindowManager(display) != None) {
    std::vector<unsigned long> clients =
        x11::LongProperty(display, RootOf(display), AtomNamed(display, "_NET_CLIENT_LIST_STACKING"), XA_WINDOW);
    if (clients.empty())
      clients = x11::LongProperty(display, RootOf(display), AtomNamed(display, "_NET_CLIENT_LIST"), XA_WINDOW);
    // The list runs from the bottom of the stack up.
    windows.assign(clients.rbegin(), clients.rend());
    return windows;
  }
  // Without an EWMH window manager: the root's children, and where one is a
  // frame that an older window manager made, the client it manages inside.
  for (Window child : ChildrenTopFirst(display, RootOf(display))) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, child, &attributes)) continue;
    if (attributes.c_class == InputOutput && attributes.map_state != IsUnmapped)
      windows.push_back(ClientInFrame(display, child));
  }
  return windows;
}

std::vector<WindowId> X11Desktop::Descendants(WindowId window) {
  std::vector<WindowId> windows;
  if (window == 0) return windows;
  X11ErrorTrap trap(display_.get());
  CollectDescendants(display_.get(), ToWindow(window), windows);
  if (trap.Failed()) return {};  // the window went while we looked
  return windows;
}

bool X11Desktop::IsWindow(WindowId window) {
  if (window == 0) return false;
  X11ErrorTrap trap(display_.get());
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display_.get(), ToWindow(window), &attributes) && !trap.Failed();
}

bool X11Desktop::IsVisible(WindowId window) {
  if (window == 0) return false;
  X11ErrorTrap trap(display_.get());
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display_.get(), ToWindow(window), &attributes) || trap.Failed()) return false;
  return attributes.map_state == IsViewable;
}

bool X11Desktop::IsMinimized(WindowId window) {
  if (window == 0) return false;
  Display* display = display_.get();
  X11ErrorTrap trap(display);
  const Atom hidden = AtomNamed(display, "_NET_WM_STATE_HIDDEN");
  for (unsigned long state : x11::LongProperty(display, ToWindow(window), AtomNamed(display, "_NET_WM_STATE"), XA_ATOM))
    if (state == hidden) return !trap.Failed();
  const Atom wmState = AtomNamed(display, "WM_STATE");
  const auto state = x11::FirstLong(display, ToWindow(window), wmState, wmState);
  return state && *state == kIconicState && !trap.Failed();
}

std::string X11Desktop::WindowTitle(WindowId window, std::size_t bufferSize) {
  if (window == 0 || bufferSize == 0) return {};
  X11ErrorTrap trap(display_.get());
  std::string name = x11::WindowName(display_.get(), ToWindow(window));
  if (trap.Failed()) return {};
  return Truncated(std::move(name), bufferSize);
}

std::string X11Desktop::WindowClass(WindowId window, std::size_t bufferSize) {
  if (window == 0 || bufferSize == 0) return {};
  X11ErrorTrap trap(display_.get());
  const auto hint = x11::WindowClassHint(display_.get(), ToWindow(window));
  if (!hint || trap.Failed()) return {};
  return Truncated(LocatorClassName(hint->instance, hint->className), bufferSize);
}

bool X11Desktop::GetWindowRect(WindowId window, WindowRect& rect) {
  if (window == 0) return false;
  Display* display = display_.get();
  X11ErrorTrap trap(display);
  // A managed top-level window's outer rectangle is its frame's.
  Window outer = ToWindow(window);
  if (IsTopLevel(display, outer)) {
    const Window frame = RootChildOf(display, outer);
    if (frame != None) outer = frame;
  }
  XWindowAttributes attributes{};
  int x = 0, y = 0;
  Window child = None;
  if (!XGetWindowAttributes(display, outer, &attributes) ||
      !XTranslateCoordinates(display, outer, RootOf(display), 0, 0, &x, &y, &child) || trap.Failed())
    return false;
  // The origin XTranslateCoordinates gives lies inside the border.
  const int border = attributes.border_width;
  WindowRect result{x - border, y - border, x + attributes.width + border, y + attributes.height + border};
  if (outer == ToWindow(window) && outer != RootOf(display)) {
    // A window manager that draws its frame without a frame window of its own
    // says how far the frame reaches: left, right, top, bottom. Any client can
    // set the property: values no frame has are not taken.
    const std::vector<unsigned long> extents =
        x11::LongProperty(display, outer, AtomNamed(display, "_NET_FRAME_EXTENTS"), XA_CARDINAL);
    const bool plausible =
        extents.size() == 4 && std::all_of(extents.begin(), extents.end(), [](unsigned long e) { return e <= kMostFrameExtent; });
    if (plausible) {
      result.left -= static_cast<int>(extents[0]);
      result.right += static_cast<int>(extents[1]);
      result.top -= static_cast<int>(extents[2]);
      result.bottom += static_cast<int>(extents[3]);
    }
  }
  if (trap.Failed()) return false;
  rect = result;
  return true;
}

WindowId X11Desktop::Parent(WindowId window) {
  Display* display = display_.get();
  if (window == 0 || ToWindow(window) == RootOf(display)) return 0;
  X11ErrorTrap trap(display);
  Window treeRoot = None, parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, ToWindow(window), &treeRoot, &parent, &children, &count)) return 0;
  x11::XFreed<Window> owned(children);
  // A top-level window has no parent, whatever frame a window manager put it in.
  if (trap.Failed() || parent == None || parent == RootOf(display) || IsTopLevel(display, ToWindow(window))) return 0;
  return parent;
}

WindowId X11Desktop::DesktopWindow() { return RootOf(display_.get()); }

WindowId X11Desktop::WindowFromPoint(Point screenPoint) {
  for (WindowId window : TopLevelWindows()) {
    if (!IsVisible(window) || IsMinimized(window)) continue;
    WindowRect rect;
    if (!GetWindowRect(window, rect)) continue;
    if (screenPoint.x >= rect.left && screenPoint.x < rect.right && screenPoint.y >= rect.top &&
        screenPoint.y < rect.bottom)
      return window;
  }
  return RootOf(display_.get());
}

// The window manager's list is read once for each window manager that runs
// (its check window tells it apart from a later one).
bool X11Desktop::ActivatesOnRequest() {
  Display* display = display_.get();
  const Window wm = WindowManager(display);
  if (wm == None) return false;
  if (wm != activationReadFor_) {
    activates_ = SupportsActiveWindow(display);
    activationReadFor_ = wm;
  }
  return activates_;
}

WindowId X11Desktop::ForegroundWindow() {
  Display* display = display_.get();
  X11ErrorTrap trap(display);
  if (ActivatesOnRequest()) {
    const auto active = x11::FirstLong(display, RootOf(display), AtomNamed(display, "_NET_ACTIVE_WINDOW"), XA_WINDOW);
    if (!active || *active == None) return 0;
    // The window manager may not have caught up with a window that has gone.
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, *active, &attributes) || trap.Failed()) return 0;
    return *active;
  }
  Window focus = None;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  if (focus == None || focus == PointerRoot || focus == RootOf(display)) return 0;
  // The window as TopLevelWindows lists it: the client inside a frame.
  const Window frame = RootChildOf(display, focus);
  const Window topLevel = frame == None ? None : ClientInFrame(display, frame);
  return trap.Failed() ? 0 : topLevel;
}

bool X11Desktop::SetForegroundWindow(WindowId window) {
  const ForegroundRequest request = RequestForeground(window);
  if (request != ForegroundRequest::Pending) return request == ForegroundRequest::Done;
  // The window manager acts in its own time: watch the property it sets.
  const auto deadline = std::chrono::steady_clock::now() + kActivationDeadline;
  for (;;) {
    if (ForegroundWindow() == window) return true;
    if (std::chrono::steady_clock::now() >= deadline || !IsWindow(window)) return false;
    std::this_thread::sleep_for(kActivationPoll);
  }
}

Desktop::ForegroundRequest X11Desktop::RequestForeground(WindowId window) {
  if (!IsWindow(window)) return ForegroundRequest::Refused;
  Display* display = display_.get();
  if (!ActivatesOnRequest()) {
    X11ErrorTrap trap(display);
    const Window frame = RootChildOf(display, ToWindow(window));  // a frame raises, not its client within it
    XRaiseWindow(display, frame != None ? frame : ToWindow(window));
    XSetInputFocus(display, ToWindow(window), RevertToParent, CurrentTime);
    // BadMatch for a window that is not viewable.
    return trap.Failed() ? ForegroundRequest::Refused : ForegroundRequest::Done;
  }
  {
    X11ErrorTrap trap(display);
    // Only a window the window manager manages (WM_STATE set, minimized ones
    // too) can be activated; it ignores the request for any other.
    const Atom wmState = AtomNamed(display, "WM_STATE");
    if (x11::LongProperty(display, ToWindow(window), wmState, wmState).empty() || trap.Failed())
      return ForegroundRequest::Refused;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = ToWindow(window);
    event.xclient.message_type = AtomNamed(display, "_NET_ACTIVE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;  // source: a pager, acting for the user
    // A real time: a request stamped 0 may be taken as stale and refused.
    event.xclient.data.l[1] = static_cast<long>(clock_->Now());
    event.xclient.data.l[2] = static_cast<long>(ForegroundWindow());
    XSendEvent(display, RootOf(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
    return trap.Failed() ? ForegroundRequest::Refused : ForegroundRequest::Pending;
  }
}

int X11Desktop::WindowDpi(WindowId window) {
  (void)window;  // X announces one scale for all monitors
  X11ErrorTrap trap(display_.get());
  const std::string resources = x11::ResourceManagerText(display_.get());
  return trap.Failed() ? kDefaultDpi : x11::DpiFromResources(resources);
}

long X11Desktop::WindowProcess(WindowId window) {
  Display* display = display_.get();
  X11ErrorTrap trap(display);
  const std::optional<unsigned long> pid =
      x11::FirstLong(display, static_cast<Window>(window), AtomNamed(display, "_NET_WM_PID"), XA_CARDINAL);
  if (trap.Failed() || !pid || *pid == 0 || *pid > 0x7fffffffUL) return 0;
  // A window shown here from another machine names a process of that machine.
  if (!x11::MadeOnThisMachine(display, static_cast<Window>(window))) return 0;
  return static_cast<long>(*pid);
}

std::string X11Desktop::WindowProgramVersion(WindowId window) {
  return procfs::ProgramVersionOfProcess(WindowProcess(window));
}

std::vector<std::string> X11Desktop::WindowProcessArguments(WindowId window) {
  return procfs::ArgumentsOfProcess(WindowProcess(window));
}

std::string X11Desktop::WindowBrowserPreference(WindowId window, const std::string& name) {
  return procfs::ProfilePreferenceOfProcess(WindowProcess(window), name);
}

StoredDefaultZoom X11Desktop::WindowBrowserDefaultZoom(WindowId window, BrowserEngine engine) {
  return procfs::DefaultZoomOfProcess(WindowProcess(window), engine);
}

bool X11Desktop::CaptureScreen(const PixelArea& area, CxImage& out) { return capture_->Capture(area, out); }

bool X11Desktop::SendMouseInput(const MouseInput& input) {
  Display* display = display_.get();
  if (input.flags & kMouseMove) {
    X11ErrorTrap trap(display);  // its end syncs: the server has acted when this returns
    if (input.flags & kMouseAbsolute) {
      const Point p = PixelOfMove(display, input);
      XTestFakeMotionEvent(display, DefaultScreen(display), p.x, p.y, CurrentTime);
    } else {
      XTestFakeRelativeMotionEvent(display, input.dx, input.dy, CurrentTime);
    }
  }
  // The order in which the platform applies the flags of one record.
  struct ButtonStep {
    std::uint32_t flag;
    unsigned button;
    bool press;
  };
  constexpr ButtonStep kSteps[] = {
      {kMouseLeftDown, Button1, true}, {kMouseLeftUp, Button1, false},    {kMouseRightDown, Button3, true},
      {kMouseRightUp, Button3, false}, {kMouseMiddleDown, Button2, true}, {kMouseMiddleUp, Button2, false},
  };
  for (const ButtonStep& step : kSteps)
    if (input.flags & step.flag) held_->Button(step.button, step.press);
  if (input.flags & kMouseWheel) {
    // Positive data turns the wheel away from the user: button 4; one click per step.
    const int delta = static_cast<int>(static_cast<std::int32_t>(input.mouseData));
    const unsigned button = delta > 0 ? Button4 : Button5;
    for (int i = 0; i < std::abs(delta) / kWheelDelta; ++i) {
      held_->Button(button, true);
      held_->Button(button, false);
    }
  }
  XFlush(display);
  return true;  // XTest refuses nothing it is sent
}

// The key that makes the keysym in the user's layout, with the modifiers of
// its level held around it (a digit's key alone); a keysym no key makes is bound to a spare key
// code, kept until the desktop ends (unbound at once, a client reading its
// events later would find the code empty). A release lets go of exactly what
// its press held.
bool X11Desktop::SendKeyInput(const KeyInput& input) {
  const KeySym keysym = x11::KeysymsOfVirtualKey(input.virtualKey).keysyms[0];
  if (keysym == NoSymbol) return false;
  Display* display = display_.get();
  if (input.flags & kKeyUp) {
    const auto pressed = keysDown_.find(input.virtualKey);
    if (pressed == keysDown_.end()) {  // not pressed here: the key that makes it now
      const std::optional<x11::KeyPlace> place = x11::PlaceOfKeysym(display, keysym);
      if (!place) return false;
      held_->Key(place->keycode, false);
      return true;
    }
    ReleaseKey(pressed->second);
    keysDown_.erase(pressed);
    return true;
  }
  if (const auto again = keysDown_.find(input.virtualKey); again != keysDown_.end()) {
    held_->Key(again->second.place.keycode, true);  // a repeat of a key held down
    return true;
  }
  PressedKey key;
  if (std::optional<x11::KeyPlace> place = x11::PlaceOfKeysym(display, keysym)) {
    key.place = std::move(*place);
  } else {
    key.place.keycode = x11::BindSpareKeycode(display, keysym);
    if (key.place.keycode == 0) return false;
    boundKeycodes_.push_back(key.place.keycode);
  }
  // VK_0 to VK_9 name the digit row's keys, whatever level their digit is on,
  // and browsers read Ctrl+digit so: on a French keyboard Chromium takes
  // Ctrl+à for Ctrl+0, and ignores Ctrl+Shift+à.
  if (input.virtualKey >= '0' && input.virtualKey <= '9') key.place.modifierKeys.clear();
  for (unsigned modifier : key.place.modifierKeys) held_->Key(modifier, true);
  held_->Key(key.place.keycode, true);
  keysDown_.emplace(input.virtualKey, std::move(key));
  return true;
}

void X11Desktop::ReleaseKey(const PressedKey& key) {
  held_->Key(key.place.keycode, false);
  for (auto m = key.place.modifierKeys.rbegin(); m != key.place.modifierKeys.rend(); ++m) held_->Key(*m, false);
}

void X11Desktop::ReleaseHeldInput() {
  for (const auto& [virtualKey, key] : keysDown_) ReleaseKey(key);
  keysDown_.clear();
  held_->ReleaseAll();
}

Point X11Desktop::CursorPos() {
  X11ErrorTrap trap(display_.get());
  Window root = None, child = None;
  int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
  unsigned mask = 0;
  if (!XQueryPointer(display_.get(), RootOf(display_.get()), &root, &child, &rootX, &rootY, &windowX, &windowY, &mask))
    return Point{};
  return Point{rootX, rootY};
}

void X11Desktop::SetCursorPos(Point screenPoint) {
  X11ErrorTrap trap(display_.get());
  XWarpPointer(display_.get(), None, RootOf(display_.get()), 0, 0, 0, 0, screenPoint.x, screenPoint.y);
  XFlush(display_.get());
}

bool X11Desktop::IsKeyDown(int virtualKey) {
  Display* display = display_.get();
  X11ErrorTrap trap(display);
  if (const unsigned buttonMask = x11::ButtonMaskOfVirtualKey(virtualKey)) {
    Window root = None, child = None;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned mask = 0;
    XQueryPointer(display, RootOf(display), &root, &child, &rootX, &rootY, &windowX, &windowY, &mask);
    return (mask & buttonMask) != 0;
  }
  char keys[32] = {};
  XQueryKeymap(display, keys);
  for (KeySym keysym : x11::KeysymsOfVirtualKey(virtualKey).keysyms) {
    if (keysym == NoSymbol) continue;
    const KeyCode code = XKeysymToKeycode(display, keysym);
    if (code != 0 && (keys[code / 8] & (1 << (code % 8)))) return true;
  }
  return false;
}

int X11Desktop::GetSystemMetric(Metric metric) {
  switch (metric) {
    case Metric::ScreenWidth: return x11::PrimaryMonitorRect(display_.get()).Width();
    case Metric::ScreenHeight: return x11::PrimaryMonitorRect(display_.get()).Height();
    // The pointer's button map is not consulted: buttons count as not swapped.
    case Metric::SwapButton: return 0;
    // The root window is the whole desktop, every monitor on it; it starts at (0, 0).
    case Metric::VirtualLeft: return 0;
    case Metric::VirtualTop: return 0;
    case Metric::VirtualWidth: return x11::RootRect(display_.get()).Width();
    case Metric::VirtualHeight: return x11::RootRect(display_.get()).Height();
  }
  return 0;
}

std::uint32_t X11Desktop::TickCount() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::uint64_t ms =
      static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<std::uint32_t>(ms);  // wraps every 49.7 days, as GetTickCount does
}

void X11Desktop::Sleep(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool X11Desktop::DisplayGone() { return gone_; }

void X11Desktop::PumpMessages() {
  // No window of our own selects input: whatever arrives is read and let go.
  Display* display = display_.get();
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
  }
}

}  // namespace orvix
