// Top-level windows, their order, titles, classes and children, as the locator reads them.
#include <gtest/gtest.h>
#include <algorithm>
#include "screen/WindowHelpers.h"

// Xlib last: its macros (None, Bool, ...) would clash with names in the headers above.
#include "tests/x11/X11TestSupport.h"

#include <X11/Xatom.h>

using namespace orvix;
using namespace orvix::x11test;

namespace {

// The given windows in the order the desktop lists them.
std::vector<WindowId> OrderOf(X11Desktop& desktop, const std::vector<WindowId>& ours) {
  std::vector<WindowId> order;
  for (WindowId w : desktop.TopLevelWindows())
    if (std::find(ours.begin(), ours.end(), w) != ours.end()) order.push_back(w);
  return order;
}

WindowOptions Named(const std::string& title, WindowRect rect) {
  WindowOptions options;
  options.title = title;
  options.rect = rect;
  return options;
}

}  // namespace

TEST(X11WindowEnumeration, ListsTopLevelWindowsFromTheTopOfTheStackDown) {
  TestDisplay display;
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  TestWindow bottom(display, Named("bottom", {50, 50, 350, 300}));
  TestWindow middle(display, Named("middle", {80, 80, 380, 330}));
  TestWindow top(display, Named("top", {110, 110, 410, 360}));
  bottom.Show();
  middle.Show();
  top.Show();
  const std::vector<WindowId> ours{bottom.AsWindowId(), middle.AsWindowId(), top.AsWindowId()};
  WaitUntil([&] { return OrderOf(*desktop, ours).size() == 3; }, "the three windows in the desktop's list");
  EXPECT_EQ(OrderOf(*desktop, ours),
            (std::vector<WindowId>{top.AsWindowId(), middle.AsWindowId(), bottom.AsWindowId()}));

  // Raised, the bottom window comes first; a window manager restacks in its own time.
  XRaiseWindow(display.Get(), bottom.Id());
  XSync(display.Get(), False);
  const std::vector<WindowId> raised{bottom.AsWindowId(), top.AsWindowId(), middle.AsWindowId()};
  EXPECT_TRUE(WaitUntil([&] { return OrderOf(*desktop, ours) == raised; }, "the raised window at the top of the list"));
}

TEST(X11WindowEnumeration, NamesBrowserWindowsWithTheClassesTheLocatorKnows) {
  struct Case {
    const char* instance;
    const char* className;
    const char* expected;
  };
  const Case cases[] = {
      {"chromium", "Chromium", "Chrome_WidgetWin_1"},
      {"chromium-browser", "Chromium-browser", "Chrome_WidgetWin_1"},
      {"google-chrome", "Google-chrome", "Chrome_WidgetWin_1"},
      {"chromium", "chromium", "Chrome_WidgetWin_1"},
      {"Navigator", "firefox-esr", "MozillaWindowClass"},
      {"Navigator", "Firefox", "MozillaWindowClass"},
      {"xterm", "XTerm", "XTerm"},
      {"xterm", "", "xterm"},
  };
  TestDisplay display;
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  for (const Case& c : cases) {
    WindowOptions options;
    options.instance = c.instance;
    options.className = c.className;
    TestWindow window(display, options);
    EXPECT_EQ(desktop->WindowClass(window.AsWindowId(), 100), c.expected)
        << "WM_CLASS \"" << c.instance << "\", \"" << c.className << "\"";
  }
}

TEST(X11WindowEnumeration, TitlesAndClassesFitTheBufferLikeGetWindowText) {
  TestDisplay display;
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  WindowOptions options;
  options.title = "Corvana - Pogo.com \xC3\xA9t\xC3\xA9";  // "été": two-byte characters at the end
  options.instance = "chromium";
  options.className = "Chromium";
  TestWindow window(display, options);
  const WindowId id = window.AsWindowId();
  EXPECT_EQ(desktop->WindowTitle(id, 250), options.title);
  EXPECT_EQ(desktop->WindowTitle(id, 8), "Corvana");
  EXPECT_EQ(desktop->WindowTitle(id, 1), "");
  EXPECT_EQ(desktop->WindowTitle(id, 0), "");
  // 21 bytes fit "Corvana - Pogo.com " and the first byte of "é": the half character is left out.
  EXPECT_EQ(desktop->WindowTitle(id, 21), "Corvana - Pogo.com ");
  EXPECT_EQ(desktop->WindowClass(id, 7), "Chrome");
}

TEST(X11WindowEnumeration, TakesWmNameWhenThereIsNoUtf8Name) {
  TestDisplay display;
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  TestWindow window(display, WindowOptions{});
  XDeleteProperty(display.Get(), window.Id(), display.AtomNamed("_NET_WM_NAME"));
  XStoreName(display.Get(), window.Id(), "Plain \xE9");  // WM_NAME is Latin-1
  XSync(display.Get(), False);
  EXPECT_EQ(desktop->WindowTitle(window.AsWindowId(), 250), "Plain \xC3\xA9");
}

TEST(X11WindowEnumeration, ChildWindowsAreDescendantsWithTheirParent) {
  TestDisplay display;
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  TestWindow browser(display, Named("Browser", {60, 60, 560, 460}));
  WindowOptions pane = Named("Content pane", {10, 10, 400, 300});
  pane.parent = browser.Id();
  TestWindow content(display, pane);
  WindowOptions inner = Named("Microsoft Edge inner", {5, 5, 100, 100});
  inner.parent = content.Id();
  TestWindow edge(display, inner);
  XMapWindow(display.Get(), content.Id());
  XMapWindow(display.Get(), edge.Id());
  browser.Show();

  const std::vector<WindowId> below = desktop->Descendants(browser.AsWindowId());
  EXPECT_EQ(below, (std::vector<WindowId>{content.AsWindowId(), edge.AsWindowId()}));
  EXPECT_EQ(desktop->Parent(edge.AsWindowId()), content.AsWindowId());
  EXPECT_EQ(desktop->Parent(content.AsWindowId()), browser.AsWindowId());
  EXPECT_EQ(desktop->Parent(browser.AsWindowId()), 0u);
  EXPECT_EQ(TopLevelWindowOf(*desktop, edge.AsWindowId()), browser.AsWindowId());
  EXPECT_EQ(FindDescendantByTitle(*desktop, browser.AsWindowId(), {"microsoft edge"}, {}, false), edge.AsWindowId());
}

TEST(X11WindowEnumeration, WindowFromPointIsTheTopmostWindowThere) {
  TestDisplay display;
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  TestWindow lower(display, Named("lower", {100, 100, 400, 400}));
  TestWindow upper(display, Named("upper", {300, 300, 600, 600}));
  lower.Show();
  upper.Show();
  const Point upperOrigin = upper.ClientOrigin();
  const Point lowerOrigin = lower.ClientOrigin();
  // Inside both windows' client areas where they overlap, and in the lower one alone.
  const Point overlap{std::max(upperOrigin.x, lowerOrigin.x) + 5, std::max(upperOrigin.y, lowerOrigin.y) + 5};
  ASSERT_LT(overlap.x, lowerOrigin.x + 300);
  ASSERT_LT(overlap.y, lowerOrigin.y + 300);
  EXPECT_EQ(desktop->WindowFromPoint(overlap), upper.AsWindowId());
  EXPECT_EQ(desktop->WindowFromPoint({lowerOrigin.x + 5, lowerOrigin.y + 5}), lower.AsWindowId());
  // Far beyond every window: the desktop itself.
  EXPECT_EQ(desktop->WindowFromPoint({-50, -50}), desktop->DesktopWindow());
}

TEST(X11WindowEnumeration, VisibilityAndMinimizedState) {
  TestDisplay display;
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  TestWindow window(display, WindowOptions{});
  EXPECT_FALSE(desktop->IsVisible(window.AsWindowId())) << "not mapped yet";
  window.Show();
  EXPECT_TRUE(desktop->IsVisible(window.AsWindowId()));
  EXPECT_FALSE(desktop->IsMinimized(window.AsWindowId()));
  if (display.HasWindowManager()) {
    XIconifyWindow(display.Get(), window.Id(), DefaultScreen(display.Get()));
    XSync(display.Get(), False);
    EXPECT_TRUE(WaitUntil([&] { return desktop->IsMinimized(window.AsWindowId()); }, "the window to be minimized"));
    EXPECT_FALSE(desktop->IsVisible(window.AsWindowId()));
    // Still listed, as a minimized window is on the other platform.
    const auto all = desktop->TopLevelWindows();
    EXPECT_NE(std::find(all.begin(), all.end(), window.AsWindowId()), all.end());
    return;
  }
  // Without a window manager nobody minimizes; the two marks one would set are read.
  const Atom wmState = display.AtomNamed("WM_STATE");
  const long iconic[2] = {IconicState, None};
  XChangeProperty(display.Get(), window.Id(), wmState, wmState, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(iconic), 2);
  XSync(display.Get(), False);
  EXPECT_TRUE(desktop->IsMinimized(window.AsWindowId())) << "WM_STATE iconic";
  XDeleteProperty(display.Get(), window.Id(), wmState);
  const long states[2] = {static_cast<long>(display.AtomNamed("_NET_WM_STATE_ABOVE")),
                          static_cast<long>(display.AtomNamed("_NET_WM_STATE_HIDDEN"))};
  XChangeProperty(display.Get(), window.Id(), display.AtomNamed("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(states), 2);
  XSync(display.Get(), False);
  EXPECT_TRUE(desktop->IsMinimized(window.AsWindowId())) << "_NET_WM_STATE_HIDDEN";
  XDeleteProperty(display.Get(), window.Id(), display.AtomNamed("_NET_WM_STATE"));
  XSync(display.Get(), False);
  EXPECT_FALSE(desktop->IsMinimized(window.AsWindowId()));
}

TEST(X11WindowEnumeration, WithoutEwmhTheClientInsideAFrameIsListedNotTheFrame) {
  TestDisplay display;
  if (display.HasWindowManager()) return;  // an EWMH window manager lists its clients itself
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  // A frame as an older window manager makes it: no WM_CLASS, no WM_STATE,
  // the client reparented inside a border window inside it, WM_STATE on the client.
  Display* x = display.Get();
  const Window frame = XCreateSimpleWindow(x, display.Root(), 60, 40, 400, 300, 0, 0, 0);
  const Window border = XCreateSimpleWindow(x, frame, 2, 20, 396, 278, 0, 0, 0);
  TestWindow client(display, Named("client in a frame", {0, 0, 390, 270}));
  XReparentWindow(x, client.Id(), border, 0, 0);
  const Atom wmState = display.AtomNamed("WM_STATE");
  const long normal[2] = {1, 0};  // NormalState, no icon
  XChangeProperty(x, client.Id(), wmState, wmState, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(normal),
                  2);
  XMapWindow(x, client.Id());
  XMapWindow(x, border);
  XMapWindow(x, frame);
  // A plain top-level window beside it, with nothing inside: listed as it is.
  TestWindow plain(display, Named("plain", {500, 40, 700, 200}));
  plain.Show();
  XSync(x, False);
  const std::vector<WindowId> windows = desktop->TopLevelWindows();
  const auto listed = [&](Window w) { return std::count(windows.begin(), windows.end(), static_cast<WindowId>(w)); };
  EXPECT_EQ(listed(client.Id()), 1);
  EXPECT_EQ(listed(frame), 0);
  EXPECT_EQ(listed(plain.Id()), 1);
  EXPECT_EQ(desktop->WindowTitle(client.AsWindowId(), 256), "client in a frame");
  XDestroyWindow(x, frame);  // with the border; the client goes with it
  client.MarkDestroyedWithParent();
  XSync(x, False);
}
