// Finding the program's own window in a picture of the screen by its skin:
// the skin bitmap pasted into a screen at the desktop's scales, with the
// colour changes a desktop's conversions make, and screens without it.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "screen/image/BmpFile.h"
#include "ui/OwnWindowFinder.h"

using namespace orvix;

namespace {

CxImage Skin() {
  CxImage skin;
  EXPECT_TRUE(LoadBmpFile(std::string(ORVIX_RES_DIR) + "/156.bmp", skin));
  return skin;
}

// A screen of random pixels (the same every run) with `skin` at `at`, each
// skin pixel a block of `scale` screen pixels (nearest pixel at fractional
// scales), every channel moved by up to `noise`.
CxImage ScreenWith(const CxImage* skin, Point at, double scale, int noise, int width = 900, int height = 700) {
  CxImage screen;
  screen.Create(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 24);
  std::mt19937 random(7);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = screen.Row(static_cast<std::uint32_t>(y)) + x * 3;
      p[0] = static_cast<std::uint8_t>(random());
      p[1] = static_cast<std::uint8_t>(random());
      p[2] = static_cast<std::uint8_t>(random());
    }
  if (!skin) return screen;
  const int w = static_cast<int>(std::lround(skin->GetWidth() * scale));
  const int h = static_cast<int>(std::lround(skin->GetHeight() * scale));
  std::uniform_int_distribution<int> shift(-noise, noise);
  for (int y = 0; y < h && at.y + y < height; ++y)
    for (int x = 0; x < w && at.x + x < width; ++x) {
      const int sx = std::min(static_cast<int>(x / scale), static_cast<int>(skin->GetWidth()) - 1);
      const int sy = std::min(static_cast<int>(y / scale), static_cast<int>(skin->GetHeight()) - 1);
      const std::uint8_t* from = skin->Row(static_cast<std::uint32_t>(sy)) + sx * 3;
      std::uint8_t* to = screen.Row(static_cast<std::uint32_t>(at.y + y)) + (at.x + x) * 3;
      for (int c = 0; c < 3; ++c) to[c] = static_cast<std::uint8_t>(std::clamp(from[c] + shift(random), 0, 255));
    }
  return screen;
}

TEST(OwnWindowFinder, FindsTheSkinAtEachScale) {
  const CxImage skin = Skin();
  struct Case {
    double scale;
    Point at;
    int noise;
  } cases[] = {{1.0, {301, 117}, 0}, {1.0, {0, 0}, 8}, {2.0, {120, 33}, 0}, {2.0, {5, 9}, 10}, {1.5, {77, 41}, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    OwnWindowFinder finder;
    finder.SetShownSkin(skin);
    const CxImage screen = ScreenWith(&skin, c.at, c.scale, c.noise, 1000, 800);
    const std::optional<Point> found = finder.Find(screen, c.scale);
    ASSERT_TRUE(found.has_value());
    EXPECT_NEAR(found->x, c.at.x, 1);
    EXPECT_NEAR(found->y, c.at.y, 1);
  }
}

TEST(OwnWindowFinder, AScreenWithoutTheWindowOrAnotherPartOfTheSkinGivesNone) {
  const CxImage skin = Skin();
  OwnWindowFinder finder;
  finder.SetShownSkin(skin);
  EXPECT_FALSE(finder.Find(ScreenWith(nullptr, {}, 1.0, 0), 1.0).has_value());
  // The collapsed window shows the skin from row 232: the whole skin's frame is not in it.
  CxImage lower;
  lower.Create(skin.GetWidth(), skin.GetHeight() - 232, 24);
  for (std::uint32_t y = 0; y < lower.GetHeight(); ++y)
    std::copy_n(skin.Row(y + 232), skin.GetWidth() * 3, lower.Row(y));
  EXPECT_FALSE(finder.Find(ScreenWith(&lower, {40, 40}, 1.0, 0), 1.0).has_value());
  // ...while a finder given the collapsed look finds it.
  OwnWindowFinder collapsed;
  collapsed.SetShownSkin(lower);
  EXPECT_EQ(collapsed.Find(ScreenWith(&lower, {40, 40}, 1.0, 0), 1.0), (Point{40, 40}));
}

TEST(OwnWindowFinder, FollowsTheWindowWhenItMoves) {
  const CxImage skin = Skin();
  OwnWindowFinder finder;
  finder.SetShownSkin(skin);
  EXPECT_EQ(finder.Find(ScreenWith(&skin, {10, 20}, 1.0, 0), 1.0), (Point{10, 20}));
  EXPECT_EQ(finder.Find(ScreenWith(&skin, {410, 220}, 1.0, 0), 1.0), (Point{410, 220}));
  EXPECT_FALSE(finder.Find(ScreenWith(nullptr, {}, 1.0, 0), 1.0).has_value());
}

TEST(OwnWindowFinder, NothingToLookForFindsNothing) {
  OwnWindowFinder finder;
  const CxImage skin = Skin();
  EXPECT_FALSE(finder.Find(ScreenWith(&skin, {0, 0}, 1.0, 0), 1.0).has_value());
  CxImage tiny;
  tiny.Create(4, 4, 24);
  finder.SetShownSkin(tiny);
  EXPECT_FALSE(finder.Find(ScreenWith(&skin, {0, 0}, 1.0, 0), 1.0).has_value());
  finder.SetShownSkin(skin);
  EXPECT_FALSE(finder.Find(CxImage{}, 1.0).has_value());
  EXPECT_FALSE(finder.Find(ScreenWith(&skin, {0, 0}, 1.0, 0), 0.0).has_value());
}

}  // namespace
