// The front window: set through the window manager when one runs, through the
// input focus otherwise, and read back the same way.
#include <gtest/gtest.h>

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

}  // namespace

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
