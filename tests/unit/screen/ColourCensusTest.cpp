#include <gtest/gtest.h>

#include <random>

#include "screen/TemplateSearch.h"
#include "tests/support/PixelFixtures.h"

using namespace orvix;
using namespace orvix::testing;

TEST(CountColour, BoundsAreInclusiveIntegersBeyondTheByteRange) {
  struct Case {
    Colour area;
    Colour colour;
    int tolerance;
    long expected;
  } cases[] = {
      {MakeColour(33, 33, 33), 0x212121, 5, 37 * 3},  // exact colour
      {MakeColour(33, 33, 33), 0x000000, 5, 0},       // bounds [-5, 5]
      {MakeColour(38, 28, 33), 0x212121, 5, 37 * 3},  // both ends inclusive
      {MakeColour(39, 33, 33), 0x212121, 5, 0},
      {MakeColour(0, 0, 0), 0x000000, 5, 37 * 3},     // lower bound below 0
      {MakeColour(255, 255, 255), 0xFFFFFF, 300, 37 * 3},
      {MakeColour(33, 33, 33), 0x212121, -1, 0},      // an empty range counts nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountColour(Filled(37, 3, c.area), c.colour, c.tolerance), c.expected)
        << std::hex << c.area << " " << c.colour << std::dec << " t" << c.tolerance;
  }
  EXPECT_EQ(CountColour(CxImage(), 0, 255), 0);
}

TEST(CountColour, ComparesBlueGreenAndRedBytesWithTheirChannels) {
  CxImage image = Filled(4, 1, 0);
  Put(image, 1, 0, 0x0096FF);  // orange: red 255, green 150, blue 0
  EXPECT_EQ(image.Row(0)[3], 0);
  EXPECT_EQ(image.Row(0)[5], 255);
  EXPECT_EQ(CountColour(image, 0x0096FF, 0), 1);
  EXPECT_EQ(CountColour(image, 0xFF9600, 0), 0);
}

TEST(CountColour, CountsEveryPixelOfRowsOfAnyWidth) {
  std::mt19937 rng(7);
  for (int width : {1, 15, 16, 17, 47, 100}) {
    CxImage image = Filled(width, 9, 0x102030);
    long planted = 0;
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < width; ++x)
        if (rng() % 3 == 0) {
          Put(image, x, y, 0x112233);
          ++planted;
        }
    EXPECT_EQ(CountColour(image, 0x112233, 0), planted) << width;
    EXPECT_EQ(CountColour(image, 0x112233, 3), width * 9) << width;
  }
}

TEST(CountColour, PaletteImagesCountThroughTheirPalette) {
  CxImage image;
  image.Create(10, 2, 4);
  image.SetPaletteColor(0, RgbQuad{0, 0, 0});
  image.SetPaletteColor(5, RgbQuad{33, 33, 33});
  for (int x = 0; x < 7; ++x) image.SetPixelColor(x, 1, RgbQuad{33, 33, 33});
  EXPECT_EQ(CountColour(image, 0x212121, 5), 7);
  EXPECT_EQ(CountColour(image, 0x000000, 5), 13);
}

TEST(IsolateColour, SetsPassingPixelsToTheKeptColourAndTheRestToTheOther) {
  CxImage image = Filled(20, 3, 0x808080);
  Put(image, 3, 1, 0x0096FF);
  Put(image, 17, 2, MakeColour(250, 140, 10));  // within 10 of orange
  ASSERT_TRUE(IsolateColour(image, 0x0096FF, 0xFFFFFF, 10));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool kept = (x == 3 && y == 1) || (x == 17 && y == 2);
      EXPECT_EQ(At(image, x, y), kept ? 0x0096FFu : 0xFFFFFFu) << x << "," << y;
    }
  CxImage none = Filled(5, 5, 0x808080);
  EXPECT_FALSE(IsolateColour(none, 0x0096FF, 0x000000, 10));
  EXPECT_EQ(CountColour(none, 0x000000, 0), 25) << "all other pixels recoloured even when none is kept";
  CxImage empty;
  EXPECT_FALSE(IsolateColour(empty, 0, 0, 0));
}

TEST(IsolateColour, PaletteImagesTakeTheNearestEntries) {
  CxImage image;
  image.Create(3, 1, 1);
  image.SetPaletteColor(0, RgbQuad{0, 0, 0});
  image.SetPaletteColor(1, RgbQuad{250, 250, 250});
  image.SetPixelColor(1, 0, RgbQuad{250, 250, 250});
  ASSERT_TRUE(IsolateColour(image, 0xFAFAFA, 0xEEEEEE, 0));
  EXPECT_EQ(image.StoredRow(0)[0], 0b11100000) << "the other colour is written as its nearest entry, 1";
}
