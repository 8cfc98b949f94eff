// Synthesized input arriving where the core means it: the pointer at the pixel,
// clicks in the window at the point, Ctrl+key in the focused window, and the
// button and key state read back.
#include <gtest/gtest.h>
#include "play/InputSynthesis.h"
#include "screen/ZoomReset.h"

// Xlib last: its macros (None, Bool, ...) would clash with names in the headers above.
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include "tests/x11/X11TestSupport.h"

using namespace orvix;
using namespace orvix::x11test;

namespace {

Point PointerOf(TestDisplay& display) {
  Window root = None, child = None;
  int x = 0, y = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  XQueryPointer(display.Get(), display.Root(), &root, &child, &x, &y, &wx, &wy, &mask);
  return Point{x, y};
}

// Gives the window the keyboard and waits until it has it.
void Focus(X11Desktop& desktop, TestWindow& window) {
  ASSERT_TRUE(desktop.SetForegroundWindow(window.AsWindowId()));
  window.WaitForEvent(
      FocusIn, [](const XEvent&) { return true; }, "FocusIn on the window brought to the front");
}

}  // namespace

TEST(X11Input, AbsoluteMovesReachTheIntendedPixel) {
  TestDisplay display;
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  const int width = DisplayWidth(display.Get(), DefaultScreen(display.Get()));
  const int height = DisplayHeight(display.Get(), DefaultScreen(display.Get()));
  const Point targets[] = {{0, 0},        {1, 1}, {width / 2, height / 2}, {width - 1, height - 1}, {123, 457 % height},
                           {width - 2, 3}};
  for (const Point& target : targets) {
    MoveCursorTo(*desktop, target.x, target.y);
    EXPECT_EQ(PointerOf(display), target) << "moved to " << target.x << "," << target.y;
    EXPECT_EQ(desktop->CursorPos(), target);
  }
  desktop->SetCursorPos({77, 66});
  EXPECT_EQ(PointerOf(display), (Point{77, 66}));
}

TEST(X11Input, AClickLandsAtTheWindowPoint) {
  TestDisplay display;
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  TestWindow window(display, WindowOptions{});
  window.Show();
  // The window point counts from the outer corner: inside the frame, if any, by its left and top parts.
  const std::vector<unsigned long> extents = window.FrameExtents();
  const int frameLeft = extents.size() == 4 ? static_cast<int>(extents[0]) : 0;
  const int frameTop = extents.size() == 4 ? static_cast<int>(extents[2]) : 0;
  struct Click {
    Point inClient;
    MouseButton button;
    unsigned xButton;
  };
  const Click clicks[] = {{{37, 21}, MouseButton::Left, Button1},
                          {{250, 190}, MouseButton::Right, Button3},
                          {{1, 2}, MouseButton::Middle, Button2}};
  for (const Click& click : clicks) {
    ASSERT_TRUE(ClickAt(*desktop, window.AsWindowId(), frameLeft + click.inClient.x, frameTop + click.inClient.y,
                        click.button, true, 0, 0));
    const auto press = window.WaitForEvent(
        ButtonPress, [](const XEvent&) { return true; }, "the ButtonPress of the click");
    ASSERT_TRUE(press);
    EXPECT_EQ((Point{press->xbutton.x, press->xbutton.y}), click.inClient);
    EXPECT_EQ(press->xbutton.button, click.xButton);
    window.WaitForEvent(
        ButtonRelease, [](const XEvent&) { return true; }, "the ButtonRelease of the click");
  }
}

TEST(X11Input, CtrlKeysReachTheFocusedWindow) {
  TestDisplay display;
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  TestWindow window(display, WindowOptions{});
  window.Show();
  Focus(*desktop, window);
  struct Case {
    const char* name;
    void (*send)(Desktop&);
    KeySym keysym;
  };
  const Case cases[] = {
      {"zoom reset", [](Desktop& d) { SendZoomResetKeys(d); }, XK_0},
      {"zoom out", [](Desktop& d) { SendZoomOutKeys(d); }, XK_minus},
      {"zoom in",
       [](Desktop& d) {
         d.SendKeyInput(KeyInput{kVkControl, 0, 0});
         d.SendKeyInput(KeyInput{0xBB, 0, 0});  // VK_OEM_PLUS
         d.SendKeyInput(KeyInput{0xBB, 0, kKeyUp});
         d.SendKeyInput(KeyInput{kVkControl, 0, kKeyUp});
       },
       XK_equal},
  };
  for (const Case& c : cases) {
    window.DropEvents();
    c.send(*desktop);
    const auto press = window.WaitForEvent(
        KeyPress, [](const XEvent& e) { return XLookupKeysym(const_cast<XKeyEvent*>(&e.xkey), 0) != XK_Control_L; },
        std::string("the KeyPress of ") + c.name);
    ASSERT_TRUE(press) << c.name;
    EXPECT_EQ(XLookupKeysym(const_cast<XKeyEvent*>(&press->xkey), 0), c.keysym) << c.name;
    EXPECT_TRUE(press->xkey.state & ControlMask) << c.name << ": Control held";
  }
  EXPECT_FALSE(desktop->IsKeyDown(kVkControl)) << "every key let go again";
}

TEST(X11Input, ButtonsAndKeysHeldAreDown) {
  TestDisplay display;
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  // Over a window of the test, so nobody else takes the press.
  TestWindow window(display, WindowOptions{});
  window.Show();
  const Point client = window.ClientOrigin();
  XWarpPointer(display.Get(), None, display.Root(), 0, 0, 0, 0, client.x + 10, client.y + 10);
  XSync(display.Get(), False);
  EXPECT_FALSE(desktop->IsKeyDown(kVkLButton));

  // A window manager's click-to-focus grab can hold the pointer's events until
  // it has seen them: the state is waited for, not read once.
  XTestFakeButtonEvent(display.Get(), Button1, True, CurrentTime);
  XSync(display.Get(), False);
  EXPECT_TRUE(
      WaitUntil([&] { return desktop->IsKeyDown(kVkLButton); }, "IsKeyDown(VK_LBUTTON) with the left button held"));
  EXPECT_FALSE(desktop->IsKeyDown(kVkRButton));
  XTestFakeButtonEvent(display.Get(), Button1, False, CurrentTime);
  XSync(display.Get(), False);
  EXPECT_TRUE(WaitUntil([&] { return !desktop->IsKeyDown(kVkLButton); }, "the left button let go"));

  for (KeySym control : {XK_Control_L, XK_Control_R}) {
    const KeyCode code = XKeysymToKeycode(display.Get(), control);
    ASSERT_NE(code, 0);
    XTestFakeKeyEvent(display.Get(), code, True, CurrentTime);
    XSync(display.Get(), False);
    EXPECT_TRUE(desktop->IsKeyDown(kVkControl)) << XKeysymToString(control) << " held";
    XTestFakeKeyEvent(display.Get(), code, False, CurrentTime);
    XSync(display.Get(), False);
    EXPECT_FALSE(desktop->IsKeyDown(kVkControl)) << XKeysymToString(control) << " let go";
  }
}
