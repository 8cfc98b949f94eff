// Calls on a window that no longer exists fail quietly: a browser window can
// close between any two calls of the locator.
#include <gtest/gtest.h>
#include "screen/image/CxImage.h"

// Xlib last: its macros (None, Bool, ...) would clash with names in the headers above.
#include "tests/x11/X11TestSupport.h"

using namespace orvix;
using namespace orvix::x11test;

TEST(X11VanishedWindow, EveryCallOnADestroyedWindowFailsWithoutEndingTheProcess) {
  TestDisplay display;
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  TestWindow window(display, WindowOptions{});
  WindowOptions childOptions;
  childOptions.parent = window.Id();
  childOptions.rect = {5, 5, 50, 50};
  TestWindow child(display, childOptions);
  window.Show();
  const WindowId gone = window.AsWindowId();
  const WindowId goneChild = child.AsWindowId();
  ASSERT_TRUE(desktop->IsWindow(gone));
  window.Destroy();
  child.MarkDestroyedWithParent();

  for (WindowId id : {gone, goneChild, WindowId{0x7FFFFFF}}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(desktop->IsWindow(id));
    EXPECT_FALSE(desktop->IsVisible(id));
    EXPECT_FALSE(desktop->IsMinimized(id));
    EXPECT_EQ(desktop->WindowTitle(id, 250), "");
    EXPECT_EQ(desktop->WindowClass(id, 100), "");
    WindowRect rect{1, 2, 3, 4};
    EXPECT_FALSE(desktop->GetWindowRect(id, rect));
    EXPECT_EQ(rect, (WindowRect{1, 2, 3, 4})) << "left as it was";
    EXPECT_EQ(desktop->Parent(id), 0u);
    EXPECT_TRUE(desktop->Descendants(id).empty());
    EXPECT_FALSE(desktop->SetForegroundWindow(id));
    EXPECT_EQ(desktop->WindowDpi(id), 96);
  }
  const auto all = desktop->TopLevelWindows();
  EXPECT_EQ(std::find(all.begin(), all.end(), gone), all.end());
  // The connection still works.
  CxImage image;
  EXPECT_TRUE(desktop->CaptureScreen({0, 0, 9, 9}, image));
}
