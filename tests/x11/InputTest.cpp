// Synthesized input arriving where the core means it: the pointer at the pixel,
// clicks in the window at the point, Ctrl+key in the focused window, and the
// button and key state read back.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>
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
      {"zoom out", [](Desktop& d) { SendZoomOutKeys(d); }, XK_KP_Subtract},
      {"zoom in",
       [](Desktop& d) {
         d.SendKeyInput(KeyInput{kVkControl, 0, 0});
         d.SendKeyInput(KeyInput{0xBB, 0, 0});  // VK_OEM_PLUS
         d.SendKeyInput(KeyInput{0xBB, 0, kKeyUp});
         d.SendKeyInput(KeyInput{kVkControl, 0, kKeyUp});
       },
       XK_KP_Add},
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

namespace {
volatile sig_atomic_t termsSeen = 0;
extern "C" void CountTerm(int) { termsSeen = termsSeen + 1; }

// Whether the server has the keycode down, as a second client sees it.
bool KeyDownOnServer(TestDisplay& display, KeyCode code) {
  char keys[32] = {};
  XQueryKeymap(display.Get(), keys);
  return (keys[code / 8] & (1 << (code % 8))) != 0;
}
unsigned ButtonsOnServer(TestDisplay& display) {
  Window root = None, child = None;
  int x = 0, y = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  XQueryPointer(display.Get(), display.Root(), &root, &child, &x, &y, &wx, &wy, &mask);
  return mask & (Button1Mask | Button2Mask | Button3Mask);
}
}  // namespace

TEST(X11Input, WhatIsStillHeldIsReleasedWhenTheDesktopEnds) {
  TestDisplay display;
  TestWindow window(display, WindowOptions{});
  window.Show();
  const Point client = window.ClientOrigin();
  XWarpPointer(display.Get(), None, display.Root(), 0, 0, 0, 0, client.x + 10, client.y + 10);
  XSync(display.Get(), False);
  const KeyCode control = XKeysymToKeycode(display.Get(), XK_Control_L);
  {
    auto desktop = OpenDesktop();
    ASSERT_TRUE(desktop);
    desktop->SendKeyInput(KeyInput{kVkControl, 0, 0});
    MouseInput down;
    down.flags = kMouseLeftDown;
    desktop->SendMouseInput(down);
    EXPECT_TRUE(WaitUntil([&] { return KeyDownOnServer(display, control); }, "Control down on the server"));
    EXPECT_TRUE(WaitUntil([&] { return ButtonsOnServer(display) == Button1Mask; }, "the left button down"));
  }
  EXPECT_TRUE(WaitUntil([&] { return !KeyDownOnServer(display, control); }, "Control let go at the desktop's end"));
  EXPECT_TRUE(WaitUntil([&] { return ButtonsOnServer(display) == 0; }, "the left button let go at the desktop's end"));
}

TEST(X11Input, AnEndingSignalWaitsUntilWhatIsHeldIsReleased) {
  TestDisplay display;
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  TestWindow window(display, WindowOptions{});
  window.Show();
  const Point client = window.ClientOrigin();
  XWarpPointer(display.Get(), None, display.Root(), 0, 0, 0, 0, client.x + 10, client.y + 10);
  XSync(display.Get(), False);
  struct sigaction count = {}, previous = {};
  count.sa_handler = CountTerm;
  sigemptyset(&count.sa_mask);
  ASSERT_EQ(sigaction(SIGTERM, &count, &previous), 0);
  termsSeen = 0;

  // Between a key's press and its release.
  desktop->SendKeyInput(KeyInput{kVkControl, 0, 0});
  raise(SIGTERM);
  EXPECT_EQ(termsSeen, 0) << "delivered while Control was down";
  desktop->SendKeyInput(KeyInput{kVkControl, 0, kKeyUp});
  EXPECT_EQ(termsSeen, 1) << "delivered once Control was let go";

  // Between a button's press and its release, with a key pressed and released inside.
  MouseInput down, up;
  down.flags = kMouseLeftDown;
  up.flags = kMouseLeftUp;
  desktop->SendMouseInput(down);
  desktop->SendKeyInput(KeyInput{kVkControl, 0, 0});
  desktop->SendKeyInput(KeyInput{kVkControl, 0, kKeyUp});
  raise(SIGTERM);
  EXPECT_EQ(termsSeen, 1) << "delivered while the button was down";
  desktop->SendMouseInput(up);
  EXPECT_EQ(termsSeen, 2);

  // Nothing held: delivered at once.
  raise(SIGTERM);
  EXPECT_EQ(termsSeen, 3);
  sigaction(SIGTERM, &previous, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return ButtonsOnServer(display) == 0; }, "the left button up"));
}

namespace {
// The keysym a KeyPress makes with the modifiers it came with, as a client reads it.
KeySym KeysymOfPress(const XEvent& event) {
  XKeyEvent key = event.xkey;
  char text[16];
  KeySym keysym = NoSymbol;
  XLookupString(&key, text, sizeof text, &keysym, nullptr);
  return keysym;
}

// How many key codes make the keysym on any level, as the server has the
// mapping now (asked, not Xlib's copy of it).
int KeycodesMaking(TestDisplay& display, KeySym keysym) {
  int first = 0, last = 0, perCode = 0;
  XDisplayKeycodes(display.Get(), &first, &last);
  KeySym* map = XGetKeyboardMapping(display.Get(), static_cast<KeyCode>(first), last - first + 1, &perCode);
  if (!map) return -1;
  int count = 0;
  for (int code = first; code <= last; ++code) {
    const KeySym* syms = map + (code - first) * perCode;
    if (std::find(syms, syms + perCode, keysym) != syms + perCode) ++count;
  }
  XFree(map);
  return count;
}

// setxkbmap on the test's display; the layout is the server's, for every client.
void SetLayout(const char* layout) {
  const std::string command = std::string("setxkbmap -layout ") + layout;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The keysyms of the KeyPresses (not Control's) and whether Control was held
// in each, for one Ctrl+key sent through the desktop.
std::vector<std::pair<KeySym, bool>> CtrlKeyAsSeen(X11Desktop& desktop, TestWindow& window, bool (*send)(Desktop&)) {
  window.DropEvents();
  EXPECT_TRUE(send(desktop));
  std::vector<std::pair<KeySym, bool>> seen;
  const auto press = window.WaitForEvent(
      KeyPress, [](const XEvent& e) { return !IsModifierKey(KeysymOfPress(e)); }, "the KeyPress of the key itself");
  if (press) seen.emplace_back(KeysymOfPress(*press), (press->xkey.state & ControlMask) != 0);
  window.WaitForEvent(
      KeyRelease, [](const XEvent& e) { return KeysymOfPress(e) == XK_Control_L; }, "Control's release");
  return seen;
}
}  // namespace

// The zoom keys on US, French and German layouts, as the browsers take them
// there (seen in Chromium 156 and Firefox ESR 153 on a French layout: Ctrl+à
// is Ctrl+0 to both, Ctrl+Shift+à to Firefox only; Ctrl with the keypad's -
// and + zooms both, Ctrl with the 6 key that types - zooms Firefox only): the
// window sees Control with the digit row's 0 key unshifted, and with the
// keypad's minus and plus; nothing stays down.
TEST(X11Input, ZoomKeysAreTheKeysTheBrowsersTakeOnAnyLayout) {
  struct Case {
    const char* layout;
    KeySym zero;  // what the digit row's 0 key types unshifted
  } cases[] = {{"fr", XK_agrave}, {"de", XK_0}, {"us", XK_0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    SetLayout(c.layout);
    TestDisplay display;  // opened after the change: its keyboard map is the new one
    auto desktop = OpenDesktop();
    ASSERT_TRUE(desktop);
    TestWindow window(display, WindowOptions{});
    window.Show();
    Focus(*desktop, window);
    using Seen = std::vector<std::pair<KeySym, bool>>;
    EXPECT_EQ(CtrlKeyAsSeen(*desktop, window, SendZoomResetKeys), (Seen{{c.zero, true}}));
    EXPECT_EQ(CtrlKeyAsSeen(*desktop, window, SendZoomOutKeys), (Seen{{XK_KP_Subtract, true}}));
    EXPECT_EQ(CtrlKeyAsSeen(*desktop, window, SendZoomInKeys), (Seen{{XK_KP_Add, true}}));
    EXPECT_TRUE(WaitUntil([&] { return !KeyDownOnServer(display, XKeysymToKeycode(display.Get(), XK_Shift_L)); },
                          "Shift let go"));
  }
}

// A keysym no key makes (F24 on a US keyboard) is bound to a spare key code
// for its presses, and no key code makes it again once the desktop ends.
TEST(X11Input, AKeysymNoKeyMakesIsBoundForThePressAndUnboundAfter) {
  SetLayout("us");
  TestDisplay display;
  ASSERT_EQ(KeycodesMaking(display, XK_F24), 0) << "the layout has no F24";
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  TestWindow window(display, WindowOptions{});
  window.Show();
  Focus(*desktop, window);
  constexpr std::uint16_t kVkF24 = 0x87;
  for (int press = 0; press < 2; ++press) {
    window.DropEvents();
    EXPECT_TRUE(desktop->SendKeyInput(KeyInput{kVkF24, 0, 0}));
    EXPECT_TRUE(desktop->SendKeyInput(KeyInput{kVkF24, 0, kKeyUp}));
    const auto seen = window.WaitForEvent(
        KeyPress, [](const XEvent&) { return true; }, "the KeyPress of F24");
    ASSERT_TRUE(seen);
    EXPECT_EQ(KeysymOfPress(*seen), static_cast<KeySym>(XK_F24)) << "press " << press;
  }
  desktop.reset();
  EXPECT_EQ(KeycodesMaking(display, XK_F24), 0) << "no key code makes F24 again";
}
