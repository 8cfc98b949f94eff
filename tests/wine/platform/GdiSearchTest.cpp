// Template search, colour census and colour isolation on platform bitmaps.
#include "tests/support/win32/GdiSearch.h"

#include <gtest/gtest.h>

#include "tests/support/win32/GdiTestBitmaps.h"
#include "tests/support/win32/PaintedWindow.h"
#include "platform/win32/GdiHandles.h"
#include "platform/win32/GdiImage.h"
#include "tests/support/PixelFixtures.h"

using namespace orvix;
using namespace orvix::testing;
using orvix::win32::Bitmap;

TEST(GdiFindTemplate, FindsTheCentreWhateverTheBitmapsFormats) {
  const CxImage picture = NoisePicture(40, 30, 31);
  const CxImage tmpl = Cut(picture, 10, 20, 7, 6);
  struct Case {
    const char* name;
    HBITMAP searched;
    HBITMAP pattern;
  } cases[] = {
      {"DIB sections", MakeDibSection(picture, 24), MakeDibSection(tmpl, 24)},
      {"32-bit searched, 24-bit template", MakeDibSection(picture, 32), MakeDibSection(tmpl, 24)},
      {"screen bitmaps", MakeDeviceBitmap(picture, 0), MakeDeviceBitmap(tmpl, 0)},
  };
  for (const Case& c : cases) {
    Bitmap searched(c.searched), pattern(c.pattern);
    POINT found{-1, -1};
    ASSERT_TRUE(GdiFindTemplate(searched.Get(), pattern.Get(), found)) << c.name;
    EXPECT_EQ(found.x, 13) << c.name;
    EXPECT_EQ(found.y, 23) << c.name;
  }
}

TEST(GdiFindTemplate, NotFoundLeavesThePoint) {
  Bitmap searched(win32::MakeBitmap(NoisePicture(20, 20, 32)));
  Bitmap other(win32::MakeBitmap(NoisePicture(5, 5, 33)));
  POINT point{-7, -9};
  EXPECT_FALSE(GdiFindTemplate(searched.Get(), other.Get(), point));
  EXPECT_FALSE(GdiFindTemplate(searched.Get(), nullptr, point));
  EXPECT_FALSE(GdiFindTemplate(nullptr, other.Get(), point));
  EXPECT_EQ(point.x, -7);
  EXPECT_EQ(point.y, -9);
}

TEST(GdiCountColour, CountsEveryPixelWithinTheTolerance) {
  Bitmap grey(win32::MakeBitmap(Filled(9, 7, MakeColour(33, 33, 33))));
  EXPECT_EQ(GdiCountColour(grey.Get(), 0x212121, 5), 63);
  EXPECT_EQ(GdiCountColour(grey.Get(), 0x000000, 5), 0);
  EXPECT_EQ(GdiCountColour(nullptr, 0x000000, 5), 0);
}

TEST(GdiIsolateColour, ResultHoldingTheSourceReleasesAndReplacesIt) {
  CxImage picture = Filled(6, 4, 0x646464);
  Put(picture, 2, 1, 0x0096FF);
  Put(picture, 5, 3, 0x0090F8);
  HBITMAP source = win32::MakeBitmap(picture);
  HBITMAP result = source;
  EXPECT_TRUE(GdiIsolateColour(source, 0x0096FF, 0xFFFFFF, result, 10));
  EXPECT_EQ(GetObjectType(source), 0u) << "the source is released";
  Bitmap owned(result);
  ASSERT_NE(result, source);
  CxImage image;
  ASSERT_TRUE(win32::FillFromBitmap(result, image));
  EXPECT_EQ(At(image, 2, 1), 0x0096FFu);
  EXPECT_EQ(At(image, 5, 3), 0x0096FFu);
  EXPECT_EQ(At(image, 0, 0), 0xFFFFFFu);
  EXPECT_EQ(GdiCountColour(result, 0x0096FF, 0), 2);
}

TEST(GdiIsolateColour, OtherResultLeavesTheSourceToTheCaller) {
  const CxImage picture = Filled(5, 5, 0x646464);
  Bitmap source(win32::MakeBitmap(picture));
  HBITMAP result = nullptr;
  EXPECT_FALSE(GdiIsolateColour(source.Get(), 0x0096FF, 0x000000, result, 0));
  Bitmap owned(result);
  EXPECT_EQ(GetObjectType(source.Get()), static_cast<DWORD>(OBJ_BITMAP));
  EXPECT_EQ(GdiCountColour(source.Get(), 0x646464, 0), 25) << "the source is unchanged";
  EXPECT_EQ(GdiCountColour(result, 0x000000, 0), 25);
}
