#include "screen/ScreenAccess.h"

#include <gtest/gtest.h>

#include <map>

#include "screen/image/BmpFile.h"
#include "screen/TemplateSearch.h"
#include "sim/SimDesktop.h"
#include "tests/support/PixelFixtures.h"

using namespace orvix;
using namespace orvix::testing;

namespace {

class MapTemplates : public TemplateSource {
 public:
  std::map<int, CxImage> images;
  bool Load(int id, CxImage& out) override {
    auto it = images.find(id);
    if (it == images.end()) return false;
    out = it->second;
    return true;
  }
};

CxImage Pattern(int w, int h) {
  CxImage p = Filled(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) Put(p, x, y, MakeColour(200 - 9 * x, 30 + 8 * y, 77));
  return p;
}

constexpr Colour kBackground = 0x804000;

class ScreenAccessTest : public ::testing::Test {
 protected:
  ScreenAccessTest() : desktop(800, 600), access(desktop, templates) {
    desktop.SetBackground(kBackground);
    game = desktop.AddWindow("Browser", "Corvana", WindowRect{100, 50, 300, 200});
    CxImage picture = Filled(200, 150, 0xC0C0C0);
    Paste(picture, Pattern(7, 5), 40, 30);
    Put(picture, 0, 0, 0x010203);  // the window's top-left corner
    desktop.Get(game).picture = picture;
    templates.images[998] = Pattern(7, 5);
  }

  SimDesktop desktop;
  MapTemplates templates;
  ScreenAccess access;
  WindowId game = 0;
};

}  // namespace

TEST_F(ScreenAccessTest, SnapshotIsOnePixelLargerThanTheWindowAndUsesWindowCoordinates) {
  ASSERT_TRUE(access.RefreshWindowSnapshot(game));
  const CxImage& snapshot = access.Snapshot();
  ASSERT_EQ(snapshot.GetWidth(), 201u);
  ASSERT_EQ(snapshot.GetHeight(), 151u);
  EXPECT_EQ(At(snapshot, 0, 0), 0x010203u) << "pixel (0, 0) is the window's corner";
  EXPECT_EQ(At(snapshot, 200, 150), kBackground) << "the extra column and row show the screen beside the window";
  Point p{-1, -1};
  ASSERT_TRUE(access.FindResourceTemplate(game, 998, p, 10, 10, 150, 120));
  EXPECT_EQ(p, (Point{43, 32})) << "the corner (40, 30) plus the centre offset, in window coordinates";
}

TEST_F(ScreenAccessTest, DesktopWindowReadsTheScreenOtherWindowsTheSnapshot) {
  ASSERT_TRUE(access.RefreshWindowSnapshot(game));
  desktop.MoveWindow(game, WindowRect{400, 300, 600, 450});  // the screen changes after the snapshot
  Point p{-1, -1};
  ASSERT_TRUE(access.FindResourceTemplate(desktop.DesktopWindow(), 998, p, 0, 0, 799, 599));
  EXPECT_EQ(p, (Point{443, 332})) << "screen coordinates of the moved window";
  ASSERT_TRUE(access.FindResourceTemplate(game, 998, p, 0, 0, 200, 150));
  EXPECT_EQ(p, (Point{43, 32})) << "the snapshot still shows the old picture";
  // Any non-desktop window reads the snapshot.
  CxImage area;
  access.CaptureArea(0x999, 0, 0, 0, 0, area);
  EXPECT_EQ(At(area, 0, 0), 0x010203u);
  access.CaptureArea(desktop.DesktopWindow(), 100, 50, 100, 50, area);
  EXPECT_EQ(At(area, 0, 0), kBackground);
}

TEST_F(ScreenAccessTest, OnePixelCapturesAndInclusiveSizes) {
  ASSERT_TRUE(access.RefreshWindowSnapshot(game));
  struct Case {
    bool desktop;
    PixelArea area;
    std::uint32_t width, height;
  } cases[] = {
      {true, {0, 0, 0, 0}, 1, 1},    {false, {0, 0, 0, 0}, 1, 1},   {true, {10, 20, 16, 42}, 7, 23},
      {false, {10, 20, 15, 44}, 6, 25}, {false, {-5, -5, 300, 300}, 306, 306},
  };
  for (const Case& c : cases) {
    CxImage area;
    access.CaptureArea(c.desktop ? desktop.DesktopWindow() : game, c.area.left, c.area.top, c.area.right,
                       c.area.bottom, area);
    EXPECT_EQ(area.GetWidth(), c.width);
    EXPECT_EQ(area.GetHeight(), c.height);
    EXPECT_EQ(area.GetBpp(), 24u);
  }
}

TEST_F(ScreenAccessTest, SnapshotCopiesOutsideTheSnapshotAreBlackAndTheRestIsCopied) {
  ASSERT_TRUE(access.RefreshWindowSnapshot(game));
  CxImage area;
  EXPECT_TRUE(access.CopySnapshotArea(-2, -1, 1, 0, area));
  ASSERT_EQ(area.GetWidth(), 4u);
  ASSERT_EQ(area.GetHeight(), 2u);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(At(area, x, 0), 0u);
  EXPECT_EQ(At(area, 0, 1), 0u);
  EXPECT_EQ(At(area, 2, 1), 0x010203u);
  EXPECT_EQ(At(area, 3, 1), 0xC0C0C0u);
  EXPECT_TRUE(access.CopySnapshotArea(199, 149, 202, 149, area));
  EXPECT_EQ(At(area, 0, 0), 0xC0C0C0u);
  EXPECT_EQ(At(area, 1, 0), kBackground);
  EXPECT_EQ(At(area, 2, 0), 0u);
}

TEST_F(ScreenAccessTest, CaptureOfAnotherWindowIsInItsWindowCoordinates) {
  CxImage area;
  EXPECT_TRUE(access.CaptureScreenArea(game, 0, 0, 0, 0, area));
  EXPECT_EQ(At(area, 0, 0), 0x010203u);
  EXPECT_TRUE(access.CaptureScreenArea(0, 100, 50, 100, 50, area)) << "no window: the whole screen's context";
  EXPECT_EQ(At(area, 0, 0), 0x010203u);
  EXPECT_TRUE(access.CaptureScreenArea(desktop.DesktopWindow(), 100, 50, 100, 50, area));
  EXPECT_EQ(At(area, 0, 0), 0x010203u);
}

TEST_F(ScreenAccessTest, RefusedAreasAndMissingTemplatesAreNotFound) {
  Point p{-1, -1};
  EXPECT_FALSE(access.FindResourceTemplate(game, 998, p, 0, 0, 200, 150)) << "no snapshot yet";
  ASSERT_TRUE(access.RefreshWindowSnapshot(game));
  EXPECT_FALSE(access.FindResourceTemplate(game, 12345, p, 0, 0, 200, 150)) << "absent id";
  EXPECT_FALSE(access.FindResourceTemplate(game, 998, p, 50, 50, 10, 10)) << "right < left";
  EXPECT_FALSE(access.FindResourceTemplate(desktop.DesktopWindow(), 998, p, 50, 50, 10, 10));
  EXPECT_FALSE(access.FindResourceTemplate(game, 998, p, 40, 30, 45, 34)) << "area smaller than the template";
  EXPECT_EQ(p, (Point{-1, -1}));
  EXPECT_EQ(access.CountColourInArea(game, 0xC0C0C0, 50, 50, 10, 10, 0), 0);
  CxImage tmpl;
  EXPECT_FALSE(access.LoadTemplateBitmap(12345, tmpl));
  EXPECT_FALSE(tmpl.IsValid());
  // A vanished game window leaves an empty snapshot.
  desktop.Close(game);
  EXPECT_FALSE(access.RefreshWindowSnapshot(game));
  EXPECT_FALSE(access.Snapshot().IsValid());
  CxImage area;
  EXPECT_TRUE(access.CopySnapshotArea(0, 0, 3, 3, area));
  EXPECT_EQ(CountColour(area, 0, 0), 16) << "an area of the empty snapshot is black";
}

TEST_F(ScreenAccessTest, AFailedCaptureLeavesNoSnapshot) {
  ASSERT_TRUE(access.RefreshWindowSnapshot(game));
  desktop.SetCaptureFails(true);
  EXPECT_FALSE(access.RefreshWindowSnapshot(game));
  EXPECT_FALSE(access.Snapshot().IsValid()) << "neither the old picture nor what the failed copy left";
  Point p{-1, -1};
  EXPECT_FALSE(access.FindResourceTemplate(game, 998, p, 0, 0, 200, 150));
  EXPECT_FALSE(access.RefreshWindowSnapshot(game, PixelArea{30, 20, 69, 59}));
  EXPECT_FALSE(access.Snapshot().IsValid());
  desktop.SetCaptureFails(false);
  EXPECT_TRUE(access.RefreshWindowSnapshot(game));
  EXPECT_TRUE(access.FindResourceTemplate(game, 998, p, 0, 0, 200, 150));
}

TEST_F(ScreenAccessTest, TemplatesInBitmapsAndColourCountsInAreas) {
  ASSERT_TRUE(access.RefreshWindowSnapshot(game));
  EXPECT_EQ(access.CountColourInArea(game, 0xC0C0C0, 0, 0, 9, 9, 0), 99) << "all but the corner pixel";
  EXPECT_EQ(access.CountColourInArea(desktop.DesktopWindow(), kBackground, 0, 0, 9, 9, 0), 100);
  CxImage area;
  access.CaptureArea(game, 35, 25, 60, 40, area);
  Point p{-1, -1};
  ASSERT_TRUE(access.FindResourceTemplateInBitmap(area, 998, p));
  EXPECT_EQ(p, (Point{8, 7})) << "in the bitmap's own coordinates";
  EXPECT_FALSE(access.FindResourceTemplateInBitmap(area, 4, p));
}

TEST(ScreenAccessTemplates, LoadsTemplatesFromBmpFiles) {
  SimDesktop desktop;
  BmpDirectoryTemplates none("/nonexistent-folder");
  ScreenAccess access(desktop, none);
  CxImage tmpl;
  EXPECT_FALSE(access.LoadTemplateBitmap(998, tmpl));
  Point p{-1, -1};
  EXPECT_FALSE(access.FindResourceTemplate(desktop.DesktopWindow(), 998, p, 0, 0, 100, 100));
}

TEST(BmpDepths, SixteenAndThirtyTwoBitFilesBecomeTwentyFourBitImages) {
  // A 2 x 1 file: one header, then the row at the given depth.
  auto file = [](std::uint16_t bpp, std::vector<std::uint8_t> row) {
    CxImage header;
    header.Create(2, 1, 24);
    std::vector<std::uint8_t> bytes = EncodeBmp(header);
    bytes.resize(14 + 40);
    bytes[14 + 14] = static_cast<std::uint8_t>(bpp);
    bytes[14 + 15] = 0;
    row.resize(4 * ((2 * bpp + 31) / 32), 0);
    bytes.insert(bytes.end(), row.begin(), row.end());
    return bytes;
  };
  CxImage image;
  ASSERT_TRUE(DecodeBmp(file(32, {10, 20, 30, 0, 40, 50, 60, 0}), image));
  EXPECT_EQ(image.GetBpp(), 24u);
  EXPECT_EQ(At(image, 0, 0), MakeColour(30, 20, 10));
  EXPECT_EQ(At(image, 1, 0), MakeColour(60, 50, 40));
  // 5-5-5: red 31, green 0, blue 1; then white.
  ASSERT_TRUE(DecodeBmp(file(16, {0x01, 0x7C, 0xFF, 0x7F}), image));
  EXPECT_EQ(image.GetBpp(), 24u);
  EXPECT_EQ(At(image, 0, 0), MakeColour(255, 0, 8));
  EXPECT_EQ(At(image, 1, 0), MakeColour(255, 255, 255));
}
