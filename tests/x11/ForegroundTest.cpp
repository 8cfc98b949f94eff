// The front window: set through the window manager when one runs, through the
// input focus otherwise, and read back the same way.
#include <gtest/gtest.h>

#include <poll.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// Xlib last: its macros (None, Bool, ...) would clash with names in the headers above.
#include <X11/Xatom.h>
#include "tests/x11/X11TestSupport.h"

using namespace orvix;
using namespace orvix::x11test;

namespace {

// The front window as the test reads it from the server.
Window FrontAsTheServerSays(TestDisplay& display) {
  if (display.HasWindowManager()) {
    const auto active = display.LongProperty(display.Root(), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return active.empty() ? None : active[0];
  }
  Window focus = None;
  int revert = 0;
  XGetInputFocus(display.Get(), &focus, &revert);
  return focus;
}

WindowOptions Titled(const char* title, WindowRect rect) {
  WindowOptions options;
  options.title = title;
  options.rect = rect;
  return options;
}

// A window manager of the test's own, for a display without one: it says it
// runs (_NET_SUPPORTING_WM_CHECK), lists what it supports in _NET_SUPPORTED
// (with or without _NET_ACTIVE_WINDOW), maps the windows it is asked to with
// WM_STATE and frame extents set, and answers each activation request by
// setting _NET_ACTIVE_WINDOW, keeping the request's time.
class TestWindowManager {
 public:
  explicit TestWindowManager(bool activates) : display_(XOpenDisplay(nullptr)) {
    if (!display_) return;
    Display* d = display_;
    const Window root = DefaultRootWindow(d);
    check_ = XCreateSimpleWindow(d, root, -10, -10, 1, 1, 0, 0, 0);
    XChangeProperty(d, check_, AtomOf("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&check_), 1);
    std::vector<::Atom> supported{AtomOf("_NET_SUPPORTING_WM_CHECK"), AtomOf("_NET_CLIENT_LIST")};
    if (activates) supported.push_back(AtomOf("_NET_ACTIVE_WINDOW"));
    XChangeProperty(d, root, AtomOf("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(supported.data()), static_cast<int>(supported.size()));
    XSelectInput(d, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(d, False);
    // The check names itself only once everything is in place.
    XChangeProperty(d, root, AtomOf("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&check_), 1);
    XSync(d, False);
    thread_ = std::thread([this] { Serve(); });
  }
  ~TestWindowManager() {
    if (!display_) return;
    stop_ = true;
    thread_.join();
    const Window root = DefaultRootWindow(display_);
    for (const char* name : {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_ACTIVE_WINDOW", "_NET_CLIENT_LIST"})
      XDeleteProperty(display_, root, AtomOf(name));
    XDestroyWindow(display_, check_);
    XCloseDisplay(display_);
  }
  TestWindowManager(const TestWindowManager&) = delete;
  TestWindowManager& operator=(const TestWindowManager&) = delete;

  bool Runs() const { return display_ != nullptr; }
  std::vector<long> RequestTimes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return times_;
  }

 private:
  ::Atom AtomOf(const char* name) { return XInternAtom(display_, name, False); }

  void Serve() {
    Display* d = display_;
    pollfd fd{ConnectionNumber(d), POLLIN, 0};
    while (!stop_) {
      while (XPending(d)) {
        XEvent event{};
        XNextEvent(d, &event);
        if (event.type == MapRequest) Manage(event.xmaprequest.window);
        if (event.type == UnmapNotify) Forget(event.xunmap.window);
        if (event.type == DestroyNotify) Forget(event.xdestroywindow.window);
        if (event.type == ConfigureRequest) {
          XWindowChanges changes{};
          changes.x = event.xconfigurerequest.x;
          changes.y = event.xconfigurerequest.y;
          changes.width = event.xconfigurerequest.width;
          changes.height = event.xconfigurerequest.height;
          XConfigureWindow(d, event.xconfigurerequest.window,
                           static_cast<unsigned>(event.xconfigurerequest.value_mask) & (CWX | CWY | CWWidth | CWHeight),
                           &changes);
        }
        if (event.type == ClientMessage && event.xclient.message_type == AtomOf("_NET_ACTIVE_WINDOW")) {
          {
            std::lock_guard<std::mutex> lock(mutex_);
            times_.push_back(event.xclient.data.l[1]);
          }
          Window active = event.xclient.window;
          XChangeProperty(d, DefaultRootWindow(d), AtomOf("_NET_ACTIVE_WINDOW"), XA_WINDOW, 32, PropModeReplace,
                          reinterpret_cast<unsigned char*>(&active), 1);
        }
        XFlush(d);
      }
      poll(&fd, 1, 10);
    }
  }

  void Manage(Window window) {
    Display* d = display_;
    long state[2] = {1, 0};  // NormalState
    XChangeProperty(d, window, AtomOf("WM_STATE"), AtomOf("WM_STATE"), 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(state), 2);
    long extents[4] = {0, 0, 0, 0};
    XChangeProperty(d, window, AtomOf("_NET_FRAME_EXTENTS"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(extents), 4);
    clients_.push_back(window);
    ListClients();
    XMapWindow(d, window);
  }

  void Forget(Window window) {
    std::erase(clients_, window);
    ListClients();
  }

  void ListClients() {
    XChangeProperty(display_, DefaultRootWindow(display_), AtomOf("_NET_CLIENT_LIST"), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(clients_.data()),
                    static_cast<int>(clients_.size()));
  }

  Display* display_;
  Window check_ = None;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<long> times_;
  std::vector<Window> clients_;
};

// The server's time now, as the test reads it: the stamp of a property change.
long ServerTimeNow(TestDisplay& display, Window window) {
  // The test windows select PropertyChangeMask.
  XChangeProperty(display.Get(), window, display.AtomNamed("ORVIX_TEST_TIME"), XA_STRING, 8, PropModeAppend, nullptr,
                  0);
  XSync(display.Get(), False);
  XEvent event{};
  long time = 0;
  while (XCheckTypedWindowEvent(display.Get(), window, PropertyNotify, &event)) time = event.xproperty.time;
  return time;
}

}  // namespace

// A window manager may refuse an activation stamped 0 as stale: the request
// carries the server's time.
TEST(X11Foreground, ActivationRequestsCarryTheServersTime) {
  TestDisplay display;
  if (display.HasWindowManager()) GTEST_SKIP() << "the test brings its own window manager";
  TestWindowManager wm(/*activates=*/true);
  ASSERT_TRUE(wm.Runs());
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  TestWindow window(display, Titled("stamped", {40, 40, 340, 240}));
  window.Show();
  const long before = ServerTimeNow(display, window.Id());
  ASSERT_NE(before, 0);
  ASSERT_TRUE(desktop->SetForegroundWindow(window.AsWindowId()));
  const std::vector<long> times = wm.RequestTimes();
  ASSERT_EQ(times.size(), 1u);
  EXPECT_GE(times[0], before);
  EXPECT_EQ(desktop->ForegroundWindow(), window.AsWindowId());
}

// A window manager that does not list _NET_ACTIVE_WINDOW gets no request it
// would ignore: the input focus is set, and read back, as without one.
TEST(X11Foreground, AWindowManagerThatDoesNotActivateOnRequestIsNotAsked) {
  TestDisplay display;
  if (display.HasWindowManager()) GTEST_SKIP() << "the test brings its own window manager";
  TestWindowManager wm(/*activates=*/false);
  ASSERT_TRUE(wm.Runs());
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  TestWindow first(display, Titled("first", {40, 40, 340, 240}));
  TestWindow second(display, Titled("second", {200, 150, 500, 350}));
  first.Show();
  second.Show();
  for (TestWindow* window : {&first, &second, &first}) {
    ASSERT_TRUE(desktop->SetForegroundWindow(window->AsWindowId()));
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display.Get(), &focus, &revert);
    EXPECT_EQ(focus, window->Id());
    EXPECT_EQ(desktop->ForegroundWindow(), window->AsWindowId());
  }
  EXPECT_TRUE(wm.RequestTimes().empty());
}

TEST(X11Foreground, SetForegroundWindowBringsTheWindowToTheFront) {
  TestDisplay display;
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  TestWindow first(display, Titled("first", {40, 40, 340, 240}));
  TestWindow second(display, Titled("second", {200, 150, 500, 350}));
  first.Show();
  second.Show();
  // openbox gives a new window the focus, in its own time: that has to be over
  // before the test moves the focus, or it would move it back.
  if (display.HasWindowManager())
    WaitUntil([&] { return FrontAsTheServerSays(display) == second.Id(); }, "openbox to focus the newest window");
  for (TestWindow* window : {&first, &second, &first}) {
    ASSERT_TRUE(desktop->SetForegroundWindow(window->AsWindowId()));
    EXPECT_EQ(FrontAsTheServerSays(display), window->Id());
    EXPECT_EQ(desktop->ForegroundWindow(), window->AsWindowId());
    // A window manager restacks in its own time.
    EXPECT_TRUE(WaitUntil([&] { return desktop->TopLevelWindows().front() == window->AsWindowId(); },
                          "the front window at the top of the stack"));
  }
}

TEST(X11Foreground, AWindowThatIsNotShownCannotComeToTheFront) {
  TestDisplay display;
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  TestWindow hidden(display, Titled("never mapped", {40, 40, 340, 240}));
  EXPECT_FALSE(desktop->SetForegroundWindow(hidden.AsWindowId()));
  EXPECT_NE(desktop->ForegroundWindow(), hidden.AsWindowId());
}
