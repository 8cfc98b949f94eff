#include "screen/image/CxImage.h"

#include <gtest/gtest.h>

#include <cstring>

#include "screen/image/BmpFile.h"

using namespace orvix;

TEST(CxImage, RaisesDepthsAndPadsRows) {
  struct Case {
    std::uint32_t width, requested, depth, stride, paletteEntries;
  } cases[] = {
      {5, 0, 1, 4, 2},   {33, 1, 1, 8, 2},  {3, 2, 4, 4, 16},  {9, 4, 4, 8, 16},
      {3, 5, 8, 4, 256}, {5, 8, 8, 8, 256}, {3, 16, 24, 12, 0}, {5, 32, 24, 16, 0},
  };
  for (const Case& c : cases) {
    CxImage image;
    ASSERT_NE(image.Create(c.width, 2, c.requested), nullptr);
    EXPECT_EQ(image.GetBpp(), c.depth) << c.requested;
    EXPECT_EQ(image.GetStride(), c.stride) << c.width << "x" << c.requested;
    EXPECT_EQ(image.GetPaletteSize(), c.paletteEntries);
    const BitmapInfoHeader& h = image.Header();
    EXPECT_EQ(h.size, 40u);
    EXPECT_EQ(h.height, 2);
    EXPECT_EQ(h.planes, 1);
    EXPECT_EQ(h.sizeImage, c.stride * 2);
    EXPECT_EQ(h.xPelsPerMeter, 3780);
    EXPECT_EQ(h.clrUsed, c.paletteEntries);
    EXPECT_EQ(image.BlockSize(), 40 + 4 * c.paletteEntries + c.stride * 2);
  }
}

TEST(CxImage, RefusesEmptyAndUnrepresentableSizes) {
  CxImage image;
  EXPECT_EQ(image.Create(0, 5, 24), nullptr);
  EXPECT_EQ(image.GetLastError(), CxImage::kErrorZeroSize);
  EXPECT_EQ(image.GetWidth(), 0u);
  EXPECT_EQ(image.Create(0x7FFFFFFF, 0x7FFFFFFF, 24), nullptr);
  EXPECT_EQ(image.GetLastError(), CxImage::kErrorNoMemory);
  EXPECT_EQ(image.Create(0xFFFFFFFF, 1, 24), nullptr);
  EXPECT_FALSE(image.IsValid());
}

TEST(CxImage, PixelsCountStoredRowsFromTheBottom) {
  CxImage image;
  image.Create(4, 3, 24);
  image.SetPixelColor(1, 0, RgbQuad{10, 20, 30});
  EXPECT_EQ(image.Row(2)[3], 10);  // stored row 0 is the bottom line
  EXPECT_EQ(image.GetPixelColor(1, 0), (RgbQuad{10, 20, 30}));
  image.SetPixelColor(0, 0, RgbQuad{1, 2, 3});
  EXPECT_EQ(image.GetPixelColor(7, 9), (RgbQuad{1, 2, 3})) << "reads outside give (0, 0)";
  image.SetPixelColor(-1, 5, RgbQuad{9, 9, 9});  // outside: nothing happens
  EXPECT_EQ(image.GetPixelColor(0, 0), (RgbQuad{1, 2, 3}));
}

TEST(CxImage, PaletteWritesTakeTheFirstNearestEntry) {
  CxImage image;
  image.Create(4, 1, 4);
  image.SetPaletteColor(0, RgbQuad{0, 0, 0});
  image.SetPaletteColor(1, RgbQuad{100, 100, 100});
  image.SetPaletteColor(2, RgbQuad{100, 100, 100});  // a tie: the first one is kept
  image.SetPaletteColor(3, RgbQuad{255, 255, 255});
  image.SetPixelColor(1, 0, RgbQuad{90, 110, 100});
  EXPECT_EQ(image.StoredRow(0)[0] & 0x0F, 1);
  image.SetPixelColor(2, 0, RgbQuad{250, 250, 250});
  EXPECT_EQ(image.StoredRow(0)[1] >> 4, 3) << "even pixel in the high nibble";
  EXPECT_EQ(image.GetPixelColor(2, 0), (RgbQuad{255, 255, 255}));
  // Important colours limit the entries considered.
  image.Header().clrImportant = 2;
  image.SetPaletteColor(3, RgbQuad{255, 255, 255});  // resets the one-entry cache
  image.SetPixelColor(3, 0, RgbQuad{250, 250, 250});
  EXPECT_EQ(image.StoredRow(0)[1] & 0x0F, 1);
}

TEST(BmpFile, RoundTripsAndRejectsGarbage) {
  CxImage image;
  image.Create(7, 3, 24);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) image.SetPixelColor(x, y, RgbQuad{std::uint8_t(x * 30), std::uint8_t(y * 70), 5});
  CxImage back;
  ASSERT_TRUE(DecodeBmp(EncodeBmp(image), back));
  ASSERT_EQ(back.BlockSize(), image.BlockSize());
  EXPECT_EQ(0, std::memcmp(back.Block(), image.Block(), image.BlockSize()));
  std::vector<std::uint8_t> bytes = EncodeBmp(image);
  bytes.resize(bytes.size() - 5);
  EXPECT_FALSE(DecodeBmp(bytes, back));
  EXPECT_FALSE(DecodeBmp({'B', 'M', 0, 0}, back));
  EXPECT_FALSE(back.IsValid());
}
