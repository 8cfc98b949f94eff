// The image layer on the real screen: the window snapshot taken through
// Win32Desktop, and template searches in it at window coordinates.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/win32/GdiTestBitmaps.h"
#include "tests/support/win32/PaintedWindow.h"
#include "platform/win32/GdiHandles.h"
#include "platform/win32/GdiImage.h"
#include "platform/win32/ResourceTemplates.h"
#include "platform/win32/Win32Desktop.h"
#include "res/resource.h"
#include "screen/image/BmpFile.h"
#include "screen/ScreenAccess.h"
#include "tests/support/PixelFixtures.h"

using namespace orvix;
using namespace orvix::testing;
using orvix::win32::ToWindowId;
using orvix::win32::Win32Desktop;

namespace {

class MemoryTemplates : public TemplateSource {
 public:
  std::map<int, CxImage> templates;
  bool Load(int id, CxImage& out) override {
    const auto found = templates.find(id);
    if (found == templates.end()) {
      out.Destroy();
      return false;
    }
    out = found->second;
    return true;
  }
};

}  // namespace

TEST(ScreenAccessOnWindows, FindsATemplateShownInAFramedWindowAtWindowCoordinates) {
  const CxImage picture = NoisePicture(200, 150, 21);
  PaintedWindow window(picture, 150, 120, PaintedWindow::Frame::Caption);
  MemoryTemplates templates;
  templates.templates[IDB_ANCHOR_FALLBACK_1] = Cut(picture, 77, 41, 13, 13);
  Win32Desktop desktop;
  ScreenAccess access(desktop, templates);
  const WindowId id = ToWindowId(window.Handle());

  ASSERT_TRUE(access.RefreshWindowSnapshot(id));
  WindowRect outer;
  ASSERT_TRUE(desktop.GetWindowRect(id, outer));
  EXPECT_EQ(access.Snapshot().GetWidth(), static_cast<std::uint32_t>(outer.right - outer.left + 1));
  EXPECT_EQ(access.Snapshot().GetHeight(), static_cast<std::uint32_t>(outer.bottom - outer.top + 1));

  const POINT corner = window.WindowPointOf(77, 41);
  const Point expected{corner.x + 6, corner.y + 6};
  Point found{-1, -1};
  ASSERT_TRUE(access.FindResourceTemplate(id, IDB_ANCHOR_FALLBACK_1, found, 0, 0, outer.right - outer.left,
                                          outer.bottom - outer.top));
  EXPECT_EQ(found, expected);

  // A smaller area around it gives the same window coordinates.
  found = Point{-1, -1};
  ASSERT_TRUE(access.FindResourceTemplate(id, IDB_ANCHOR_FALLBACK_1, found, expected.x - 20, expected.y - 15,
                                          expected.x + 20, expected.y + 15));
  EXPECT_EQ(found, expected);

  // Through the desktop window the same place comes back in screen coordinates.
  found = Point{-1, -1};
  ASSERT_TRUE(access.FindResourceTemplate(desktop.DesktopWindow(), IDB_ANCHOR_FALLBACK_1, found, outer.left,
                                          outer.top, outer.right, outer.bottom));
  EXPECT_EQ(found, (Point{outer.left + expected.x, outer.top + expected.y}));
}

TEST(ScreenAccessOnWindows, SnapshotOfAWindowAtTheScreenEdgeStillHoldsItsPixels) {
  // The snapshot is one pixel wider and higher than the window, so a window that
  // touches the right and bottom edges makes the capture reach off the screen.
  const CxImage picture = NoisePicture(120, 90, 22);
  Win32Desktop desktop;
  const int screenWidth = desktop.GetSystemMetric(Metric::ScreenWidth);
  const int screenHeight = desktop.GetSystemMetric(Metric::ScreenHeight);
  PaintedWindow window(picture, screenWidth - 120, screenHeight - 90);
  MemoryTemplates templates;
  templates.templates[IDB_ANCHOR_PRIMARY_1] = Cut(picture, 100, 60, 7, 23);
  ScreenAccess access(desktop, templates);
  const WindowId id = ToWindowId(window.Handle());
  ASSERT_TRUE(access.RefreshWindowSnapshot(id));
  Point found;
  ASSERT_TRUE(access.FindResourceTemplate(id, IDB_ANCHOR_PRIMARY_1, found, 0, 0, 120, 90));
  EXPECT_EQ(found, (Point{103, 71}));
}

TEST(ScreenAccessOnWindows, CountsAColourShownInAWindow) {
  CxImage picture = NoisePicture(80, 60, 23);
  Paste(picture, Filled(10, 4, 0x212121), 30, 20);
  PaintedWindow window(picture, 400, 300);
  MemoryTemplates templates;
  Win32Desktop desktop;
  ScreenAccess access(desktop, templates);
  const WindowId id = ToWindowId(window.Handle());
  ASSERT_TRUE(access.RefreshWindowSnapshot(id));
  EXPECT_EQ(access.CountColourInArea(id, 0x212121, 30, 20, 39, 23, 0), 40);
  EXPECT_EQ(access.CountColourInArea(desktop.DesktopWindow(), 0x212121, 430, 320, 439, 323, 0), 40);
}

TEST(ScreenAccessOnWindows, FindsATemplateFromTheProgramsResources) {
  win32::Bitmap resource(win32::LoadResourceBitmap(IDB_ANCHOR_FALLBACK_1));
  if (!resource) GTEST_SKIP() << "the template bitmaps are not built into this test program yet";
  CxImage tmpl;
  ASSERT_TRUE(win32::FillFromBitmap(resource.Get(), tmpl));
  EXPECT_EQ(tmpl.GetBpp(), 24u);
  EXPECT_EQ(tmpl.GetWidth(), 13u);
  EXPECT_EQ(tmpl.GetHeight(), 13u);

  CxImage picture = NoisePicture(160, 120, 24);
  Paste(picture, tmpl, 90, 33);
  PaintedWindow window(picture, 220, 180, PaintedWindow::Frame::Caption);
  win32::ResourceTemplates templates;
  Win32Desktop desktop;
  ScreenAccess access(desktop, templates);
  const WindowId id = ToWindowId(window.Handle());
  ASSERT_TRUE(access.RefreshWindowSnapshot(id));
  const POINT corner = window.WindowPointOf(90, 33);
  Point found;
  ASSERT_TRUE(access.FindResourceTemplate(id, IDB_ANCHOR_FALLBACK_1, found, 0, 0, 400, 400));
  EXPECT_EQ(found, (Point{corner.x + 6, corner.y + 6}));
}

TEST(ResourceTemplates, EveryTemplateLoadsAs24BitsAtItsSize) {
  if (!win32::Bitmap(win32::LoadResourceBitmap(IDB_ANCHOR_PRIMARY_1))) {
    GTEST_SKIP() << "the template bitmaps are not built into this test program yet";
  }
  struct Case {
    int id;
    std::uint32_t width, height;
  } cases[] = {
      {998, 7, 23},  {997, 6, 25},  {996, 7, 25},  {157, 13, 13}, {193, 13, 13}, {165, 11, 22}, {166, 9, 8},
      {190, 6, 6},   {167, 11, 8},  {191, 10, 9},  {192, 12, 9},  {174, 7, 10},  {175, 4, 10},  {176, 7, 10},
      {177, 7, 10},  {173, 7, 10},  {179, 7, 10},  {180, 7, 10},  {181, 7, 10},  {182, 7, 10},  {178, 7, 10},
      {196, 7, 10},  {169, 4, 10},  {170, 7, 10},  {171, 7, 10},  {172, 7, 10},  {168, 7, 10},  {197, 7, 10},
      {198, 7, 10},
  };
  win32::ResourceTemplates templates;
  for (const Case& c : cases) {
    CxImage image;
    ASSERT_TRUE(templates.Load(c.id, image)) << c.id;
    EXPECT_EQ(image.GetBpp(), 24u) << c.id;
    EXPECT_EQ(image.GetWidth(), c.width) << c.id;
    EXPECT_EQ(image.GetHeight(), c.height) << c.id;
    // The same pixels as the picture file the resource was built from.
    CxImage file;
    ASSERT_TRUE(LoadBmpFile(std::string(ORVIX_RES_DIR) + "/" + std::to_string(c.id) + ".bmp", file)) << c.id;
    EXPECT_TRUE(SamePixels(image, file)) << c.id;
  }
}

TEST(ResourceTemplates, AbsentIdGivesAnEmptyImage) {
  win32::ResourceTemplates templates;
  CxImage image = NoisePicture(4, 4, 25);
  EXPECT_FALSE(templates.Load(4242, image));
  EXPECT_FALSE(image.IsValid());
}
