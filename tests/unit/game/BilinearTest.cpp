// Bilinear magnification as a browser draws at a scale other than 1: pixel
// centres sample the source between its pixels, and a ratio of 1 copies.
#include "game/Bilinear.h"

#include <gtest/gtest.h>

#include "game/DrawRatio.h"

using namespace orvix;
using namespace orvix::refgame;

namespace {

CxImage Row(std::initializer_list<int> greys) {
  CxImage image;
  image.Create(static_cast<int>(greys.size()), 1, 24);
  int x = 0;
  for (int g : greys) {
    for (int c = 0; c < 3; ++c) image.Row(0)[3 * x + c] = static_cast<std::uint8_t>(g);
    ++x;
  }
  return image;
}

std::vector<int> Greys(const CxImage& image) {
  std::vector<int> out;
  for (std::uint32_t x = 0; x < image.GetWidth(); ++x) out.push_back(image.Row(0)[3 * x]);
  return out;
}

TEST(Bilinear, RatioOneCopies) {
  CxImage out;
  ResampleBilinear(Row({0, 40, 200, 255}), DrawRatio{1, 1}, 4, 1, out);
  EXPECT_EQ(Greys(out), (std::vector<int>{0, 40, 200, 255}));
}

TEST(Bilinear, DoubleSizeBlendsNeighbours) {
  // Output centres 0.5, 1.5, 2.5, 3.5 sample the source at 0.25, 0.75, 1.25, 1.75,
  // i.e. between its centres 0.5 and 1.5 a quarter and three quarters of the way.
  CxImage out;
  ResampleBilinear(Row({0, 200}), DrawRatio{2, 1}, 4, 1, out);
  EXPECT_EQ(Greys(out), (std::vector<int>{0, 50, 150, 200}));
}

TEST(Bilinear, ChromiumPresetsAreExact) {
  EXPECT_TRUE(PageRatio(150, 67).IsOne());
  EXPECT_TRUE(PageRatio(125, 80).IsOne());
  EXPECT_TRUE(PageRatio(200, 50).IsOne());
  EXPECT_TRUE(PageRatio(300, 33).IsOne());
  EXPECT_FALSE(PageRatio(175, 50).IsOne());
  EXPECT_EQ(PageRatio(125, 100), (DrawRatio{5, 4}));
}

}  // namespace
