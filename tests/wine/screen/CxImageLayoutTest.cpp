// The pixel image's block must be exactly what the platform takes as a DIB.
#include <windows.h>

#include <gtest/gtest.h>

#include "screen/image/CxImage.h"

using namespace orvix;

TEST(CxImageOnWindows, HeaderMatchesThePlatformsBitmapInfoHeader) {
  static_assert(sizeof(BITMAPINFOHEADER) == sizeof(BitmapInfoHeader));
  CxImage image;
  ASSERT_TRUE(image.Create(13, 7, 32));
  const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(image.Block());
  EXPECT_EQ(h->biSize, 40u);
  EXPECT_EQ(h->biWidth, 13);
  EXPECT_EQ(h->biHeight, 7);
  EXPECT_EQ(h->biBitCount, 24);
  EXPECT_EQ(h->biCompression, static_cast<DWORD>(BI_RGB));
  EXPECT_EQ(h->biSizeImage, 40u * 7);
}
