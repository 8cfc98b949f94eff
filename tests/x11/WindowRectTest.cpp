// Outer rectangles: the window itself without a window manager, the frame the
// window manager drew around it with one.
#include <gtest/gtest.h>
#include "screen/WindowHelpers.h"

// Xlib last: its macros (None, Bool, ...) would clash with names in the headers above.
#include <X11/Xatom.h>
#include "tests/x11/X11TestSupport.h"

using namespace orvix;
using namespace orvix::x11test;

TEST(X11WindowRect, IsTheClientAreaWithItsBorderOrTheFrameAroundIt) {
  TestDisplay display;
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  const bool managed = display.HasWindowManager();
  for (unsigned border : {0u, 3u}) {
    WindowOptions options;
    options.rect = {120, 90, 120 + 320, 90 + 240};
    options.border = border;
    TestWindow window(display, options);
    window.Show();
    const Point client = window.ClientOrigin();
    // A window manager may take the border off the window it frames.
    XWindowAttributes attributes{};
    XGetWindowAttributes(display.Get(), window.Id(), &attributes);
    const int clientBorder = attributes.border_width;
    WindowRect expected{client.x, client.y, client.x + 320, client.y + 240};
    if (managed) {
      // The frame reaches as far as the window manager says, the client's own border inside it.
      const std::vector<unsigned long> extents = window.FrameExtents();
      ASSERT_EQ(extents.size(), 4u);
      ASSERT_GT(extents[0] + extents[1] + extents[2] + extents[3], 0u) << "a frame around the window";
      expected = {client.x - clientBorder - static_cast<int>(extents[0]),
                  client.y - clientBorder - static_cast<int>(extents[2]),
                  client.x + 320 + clientBorder + static_cast<int>(extents[1]),
                  client.y + 240 + clientBorder + static_cast<int>(extents[3])};
    } else {
      EXPECT_EQ(clientBorder, static_cast<int>(border));
      expected = {client.x - static_cast<int>(border), client.y - static_cast<int>(border),
                  client.x + 320 + static_cast<int>(border), client.y + 240 + static_cast<int>(border)};
      EXPECT_EQ(client, (Point{120 + static_cast<int>(border), 90 + static_cast<int>(border)}))
          << "without a window manager the window is where it asked to be";
    }
    WindowRect rect;
    ASSERT_TRUE(desktop->GetWindowRect(window.AsWindowId(), rect)) << "border " << border;
    EXPECT_EQ(rect, expected) << "border " << border << (managed ? ", with a window manager" : ", without one");
  }
}

TEST(X11WindowRect, WindowPointsAreCountedFromTheOuterCorner) {
  TestDisplay display;
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  TestWindow window(display, WindowOptions{});
  window.Show();
  WindowRect rect;
  ASSERT_TRUE(desktop->GetWindowRect(window.AsWindowId(), rect));
  EXPECT_EQ(WindowPointToScreen(*desktop, window.AsWindowId(), 7, 9), (Point{rect.left + 7, rect.top + 9}));
}

TEST(X11WindowRect, TheDesktopWindowIsTheWholeScreen) {
  TestDisplay display;
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  WindowRect rect;
  ASSERT_TRUE(desktop->GetWindowRect(desktop->DesktopWindow(), rect));
  const int screen = DefaultScreen(display.Get());
  EXPECT_EQ(rect, (WindowRect{0, 0, DisplayWidth(display.Get(), screen), DisplayHeight(display.Get(), screen)}));
  EXPECT_EQ(desktop->GetSystemMetric(Metric::VirtualWidth), DisplayWidth(display.Get(), screen));
  EXPECT_EQ(desktop->GetSystemMetric(Metric::VirtualHeight), DisplayHeight(display.Get(), screen));
  EXPECT_EQ(desktop->GetSystemMetric(Metric::ScreenWidth), DisplayWidth(display.Get(), screen));
  EXPECT_EQ(desktop->GetSystemMetric(Metric::ScreenHeight), DisplayHeight(display.Get(), screen));
  EXPECT_EQ(desktop->GetSystemMetric(Metric::VirtualLeft), 0);
  EXPECT_EQ(desktop->GetSystemMetric(Metric::VirtualTop), 0);
}

TEST(X11WindowRect, FrameExtentsNoFrameCouldHaveAreNotTaken) {
  TestDisplay display;
  if (display.HasWindowManager()) return;  // a managed window's rectangle is its frame window's
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  WindowOptions options;
  options.rect = {120, 90, 120 + 320, 90 + 240};
  TestWindow window(display, options);
  window.Show();
  const Atom extentsAtom = XInternAtom(display.Get(), "_NET_FRAME_EXTENTS", False);
  struct Case {
    std::vector<long> extents;  // left, right, top, bottom
    WindowRect expected;
  };
  const Case cases[] = {
      {{4, 6, 20, 2}, {116, 70, 446, 332}},
      {{4096, 0, 0, 0}, {120 - 4096, 90, 440, 330}},  // the largest believed
      {{4097, 0, 0, 0}, {120, 90, 440, 330}},
      {{-1, -1, -1, -1}, {120, 90, 440, 330}},  // 0xffffffff..., not -1
      {{0, 0, 0x7fffffffL, 0}, {120, 90, 440, 330}},
      {{1, 2, 3}, {120, 90, 440, 330}},  // not four values
  };
  for (const Case& c : cases) {
    XChangeProperty(display.Get(), window.Id(), extentsAtom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(c.extents.data()), static_cast<int>(c.extents.size()));
    XSync(display.Get(), False);
    WindowRect rect;
    ASSERT_TRUE(desktop->GetWindowRect(window.AsWindowId(), rect));
    EXPECT_EQ(rect, c.expected) << c.extents.size() << " values from " << c.extents[0];
  }
}
