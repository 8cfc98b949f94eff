#include "screen/SearchRegions.h"

#include <gtest/gtest.h>

#include "screen/AnchorColourChecks.h"

using namespace orvix;

TEST(SearchRegions, QuartersAndBandsOfTheWindow) {
  struct Case {
    int width, height, region;
    PixelArea expected;
  } cases[] = {
      {1024, 768, 1, {0, 0, 512, 384}},     {1024, 768, 2, {512, 0, 1024, 384}},
      {1024, 768, 3, {0, 384, 512, 768}},   {1024, 768, 4, {512, 384, 1024, 768}},
      {1024, 768, 5, {482, 0, 542, 768}},   {1024, 768, 6, {0, 354, 1024, 414}},
      {1001, 767, 1, {0, 0, 500, 383}},     {1001, 767, 2, {500, 0, 1001, 383}},
      {1001, 767, 4, {500, 383, 1001, 767}}, {1001, 767, 5, {470, 0, 530, 767}},
      {1001, 767, 6, {0, 353, 1001, 413}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SearchRegion(c.region, c.width, c.height, Point{}), c.expected) << c.width << " region " << c.region;
}

TEST(SearchRegions, SquareAroundTheLastFoundPoint) {
  EXPECT_EQ(SearchRegion(7, 1024, 768, Point{300, 200}), (PixelArea{275, 175, 325, 225}));
  EXPECT_EQ(SearchRegion(7, 1024, 768, Point{10, 5}), (PixelArea{-15, -20, 35, 30}));
}

TEST(SearchRegions, CycleOfSixThenTheSquareWhileFound) {
  int region = 0;
  std::vector<int> visited;
  for (int i = 0; i < 8; ++i) visited.push_back(region = NextRegion(region, false));
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4, 5, 6, 1, 2}));
  EXPECT_EQ(NextRegion(3, true), 7);
  EXPECT_EQ(NextRegion(7, true), 7);
  EXPECT_EQ(NextRegion(7, false), 1);
}

TEST(AnchorColourChecks, AreasAroundTheFoundPoint) {
  const AnchorCheckAreas areas = AnchorColourCheckAreas(Point{300, 200});
  EXPECT_EQ(areas.dark, (PixelArea{335, 192, 440, 210}));
  EXPECT_EQ(areas.orangeBelow, (PixelArea{320, 212, 330, 228}));
  EXPECT_EQ(areas.orangeAbove, (PixelArea{320, 177, 330, 193}));
}
