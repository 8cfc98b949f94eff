// The display scale read from Xft.dpi in the server's resource database.
#include <gtest/gtest.h>

#include <cstring>

// Xlib last: its macros (None, Bool, ...) would clash with names in the headers above.
#include <X11/Xatom.h>
#include "tests/x11/X11TestSupport.h"

using namespace orvix;
using namespace orvix::x11test;

TEST(X11Dpi, ReadsXftDpiFromTheResourceDatabase) {
  TestDisplay display;
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  TestWindow window(display, WindowOptions{});
  struct Case {
    const char* resources;  // nullptr: no resource database at all
    int dpi;
  };
  const Case cases[] = {
      {nullptr, 96},
      {"Xft.dpi:\t144\n", 144},
      {"Xft.antialias:\t1\nXft.dpi:\t120\nXft.hinting:\t1\n", 120},
      {"Xft.dpi: 192.0\n", 192},
      {"Xft.dpi: 107.6\n", 108},
      {"*dpi: 168\n", 168},
      {"Xft.antialias: 1\n", 96},
      {"Xft.dpi: large\n", 96},
      {"Xft.dpi: -96\n", 96},
      {"Xft.dpi: 96x\n", 96},
  };
  const Window root = display.Root();
  for (const Case& c : cases) {
    if (c.resources) {
      XChangeProperty(display.Get(), root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(c.resources), static_cast<int>(std::strlen(c.resources)));
    } else {
      XDeleteProperty(display.Get(), root, XA_RESOURCE_MANAGER);
    }
    XSync(display.Get(), False);
    EXPECT_EQ(desktop->WindowDpi(window.AsWindowId()), c.dpi) << (c.resources ? c.resources : "no resources");
  }
  XDeleteProperty(display.Get(), root, XA_RESOURCE_MANAGER);
  XSync(display.Get(), False);
}
