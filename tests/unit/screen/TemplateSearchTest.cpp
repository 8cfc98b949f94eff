#include "screen/TemplateSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "screen/MatchTolerance.h"
#include "tests/support/PixelFixtures.h"
#include "tests/support/PlainTemplateSearch.h"

using namespace orvix;
using namespace orvix::testing;

namespace {

const Point kUntouched{-777, -777};

// A small picture with no repeated 3 x 3 block, to plant in plain backgrounds.
CxImage Pattern(int w, int h) {
  CxImage p = Filled(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) Put(p, x, y, MakeColour(100 + 7 * x, 90 + 5 * y, 120 + 3 * (x ^ y)));
  return p;
}

// The same picture as an 8-bit palette image (the picture has at most 256 colours).
CxImage ToPalette(const CxImage& source) {
  const int w = static_cast<int>(source.GetWidth()), h = static_cast<int>(source.GetHeight());
  CxImage out;
  out.Create(w, h, 8);
  std::map<Colour, int> index;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Colour c = At(source, x, y);
      auto it = index.find(c);
      if (it == index.end()) {
        it = index.emplace(c, static_cast<int>(index.size())).first;
        out.SetPaletteColor(it->second, RgbQuad{static_cast<std::uint8_t>(BlueOf(c)),
                                                static_cast<std::uint8_t>(GreenOf(c)),
                                                static_cast<std::uint8_t>(RedOf(c))});
      }
      out.Row(y)[x] = static_cast<std::uint8_t>(it->second);
    }
  return out;
}

}  // namespace

TEST(FindTemplate, EqualSizeIsTestedAtTheSinglePosition) {
  const CxImage image = Pattern(5, 4);
  Point p = kUntouched;
  ASSERT_TRUE(FindTemplate(image, image, p));
  EXPECT_EQ(p, (Point{2, 2}));
  CxImage other = image;
  Put(other, 4, 3, 0);
  p = kUntouched;
  EXPECT_FALSE(FindTemplate(image, other, p));
  EXPECT_EQ(p, kUntouched);
}

TEST(FindTemplate, TemplateLargerThanTheImageIsNeverFound) {
  MatchToleranceScope anything(255);  // every pixel would pass
  const CxImage image = Filled(20, 10, 0x123456);
  for (const auto& size : {std::pair{21, 10}, std::pair{20, 11}, std::pair{21, 11}, std::pair{1, 11}}) {
    Point p = kUntouched;
    EXPECT_FALSE(FindTemplate(image, Filled(size.first, size.second, 0x123456), p)) << size.first << "x" << size.second;
    EXPECT_EQ(p, kUntouched);
  }
}

TEST(FindTemplate, EmptyImagesAreNeverFound) {
  const CxImage image = Filled(20, 10, 0);
  const CxImage empty;
  Point p = kUntouched;
  EXPECT_FALSE(FindTemplate(image, empty, p));
  EXPECT_FALSE(FindTemplate(empty, image, p));
  EXPECT_FALSE(FindTemplate(empty, empty, p));
  EXPECT_EQ(p, kUntouched);
}

TEST(FindTemplate, TheTopmostThenLeftmostOccurrenceWins) {
  const CxImage tmpl = Pattern(5, 4);
  struct Case {
    Point first, second, expectedCorner;
  } cases[] = {
      {{40, 3}, {2, 10}, {40, 3}},    // upper wins although further right
      {{2, 10}, {40, 3}, {40, 3}},
      {{45, 8}, {3, 8}, {3, 8}},      // same line: left wins
      {{17, 20}, {21, 20}, {17, 20}}, // overlapping neighbours on one line
  };
  for (const Case& c : cases) {
    CxImage image = Filled(60, 30, 0x202020);
    Paste(image, tmpl, c.second.x, c.second.y);
    Paste(image, tmpl, c.first.x, c.first.y);
    Point p = kUntouched;
    ASSERT_TRUE(FindTemplate(image, tmpl, p));
    EXPECT_EQ(p, (Point{c.expectedCorner.x + 2, c.expectedCorner.y + 2}));
  }
}

TEST(FindTemplate, ReturnsTheCentreWithIntegerDivision) {
  struct Case {
    int w, h;
    Point expected;
  } cases[] = {{7, 23, {13, 31}}, {6, 25, {13, 32}}, {1, 1, {10, 20}}, {2, 2, {11, 21}}};
  for (const Case& c : cases) {
    const CxImage tmpl = Pattern(c.w, c.h);
    CxImage image = Filled(40, 60, 0);
    Paste(image, tmpl, 10, 20);
    Point p = kUntouched;
    ASSERT_TRUE(FindTemplate(image, tmpl, p)) << c.w << "x" << c.h;
    EXPECT_EQ(p, c.expected) << c.w << "x" << c.h;
  }
}

TEST(FindTemplate, ToleranceBoundsEachChannelInclusively) {
  const CxImage tmpl = Pattern(3, 3);  // channel values 90..140: room for +-36
  struct Case {
    int channel;  // 0 blue, 1 green, 2 red
    int difference;
    bool found;
  } cases[] = {
      {0, 35, true}, {0, -35, true}, {0, 36, false}, {0, -36, false},
      {1, 35, true}, {1, -35, true}, {1, 36, false}, {1, -36, false},
      {2, 35, true}, {2, -35, true}, {2, 36, false}, {2, -36, false},
  };
  for (const Case& c : cases) {
    CxImage image = Filled(30, 8, 0);
    Paste(image, tmpl, 20, 4);
    // Every channel of every pixel off by 35, and the tested pixel's channel by `difference`.
    for (int y = 4; y < 7; ++y)
      for (int x = 20; x < 23; ++x)
        for (int k = 0; k < 3; ++k) image.Row(y)[3 * x + k] += (x == 21 && y == 5 && k == c.channel) ? c.difference : 35;
    MatchToleranceScope tolerance(35);
    Point p = kUntouched;
    EXPECT_EQ(FindTemplate(image, tmpl, p), c.found) << "channel " << c.channel << " difference " << c.difference;
  }
}

TEST(FindTemplate, ReadsTheMatchTolerance) {
  const CxImage tmpl = Pattern(4, 4);
  CxImage image = Filled(30, 8, 0);
  Paste(image, tmpl, 20, 2);
  image.Row(3)[3 * 21] += 1;
  Point p = kUntouched;
  EXPECT_FALSE(FindTemplate(image, tmpl, p)) << "tolerance 0 is exact";
  MatchToleranceScope tolerance(1);
  EXPECT_TRUE(FindTemplate(image, tmpl, p));
  EXPECT_EQ(p, (Point{22, 4}));
}

TEST(FindTemplate, PaletteImagesCompareColoursExactly) {
  CxImage image = Filled(30, 8, 0x404040);
  const CxImage tmpl = Pattern(4, 3);
  Paste(image, tmpl, 17, 2);
  const CxImage paletteImage = ToPalette(image);
  MatchToleranceScope tolerance(35);
  Point p = kUntouched;
  ASSERT_TRUE(FindTemplate(paletteImage, tmpl, p));
  EXPECT_EQ(p, (Point{19, 3}));
  p = kUntouched;
  ASSERT_TRUE(FindTemplate(image, ToPalette(tmpl), p));
  EXPECT_EQ(p, (Point{19, 3}));
  CxImage nearly = tmpl;
  nearly.Row(1)[0] += 1;  // within the tolerance, but palette colours must be equal
  EXPECT_FALSE(FindTemplate(paletteImage, nearly, p));
  EXPECT_FALSE(FindTemplate(image, ToPalette(nearly), p));
  EXPECT_TRUE(FindTemplate(image, nearly, p)) << "two 24-bit images use the tolerance";
}

// The fast search against the plain loop on many random pictures: few colours
// (many partial matches), planted copies, near misses just beyond the tolerance,
// and widths on both sides of the vector chunk size.
TEST(FindTemplate, AgreesWithThePlainLoopOnRandomPictures) {
  std::mt19937 rng(20261212);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int found = 0;
  for (int iteration = 0; iteration < 10000; ++iteration) {
    const int W = uniform(1, 80), H = uniform(1, 28);
    const int tolerance = std::vector<int>{0, 0, 1, 35, uniform(0, 60), 255, -1}[uniform(0, 6)];
    // A few base colours, some close together so that the tolerance decides.
    std::vector<Colour> alphabet(uniform(1, 6));
    for (Colour& c : alphabet) c = MakeColour(uniform(0, 255), uniform(0, 255), uniform(0, 255));
    if (uniform(0, 1)) alphabet.push_back(alphabet[0] + 0x010203);
    CxImage image = Filled(W, H, alphabet[0]);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (uniform(0, 3) == 0) Put(image, x, y, alphabet[uniform(0, static_cast<int>(alphabet.size()) - 1)]);
    const int w = std::min(uniform(1, 14), W + uniform(0, 1)), h = std::min(uniform(1, 9), H + uniform(0, 1));
    CxImage tmpl;
    if (w <= W && h <= H && uniform(0, 3) != 0) {
      tmpl = Cut(image, uniform(0, W - w), uniform(0, H - h), w, h);
    } else {
      tmpl = Filled(w, h, alphabet[0]);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Put(tmpl, x, y, alphabet[uniform(0, static_cast<int>(alphabet.size()) - 1)]);
    }
    if (w <= W && h <= H) {
      for (int n = uniform(0, 3); n > 0; --n) {
        CxImage copy = tmpl;
        if (uniform(0, 1)) {
          // A near miss: one channel of one pixel just beyond the tolerance.
          std::uint8_t& b = copy.Row(uniform(0, h - 1))[uniform(0, 3 * w - 1)];
          const int step = std::clamp(tolerance, 0, 254) + 1;
          b = static_cast<std::uint8_t>(b + step <= 255 ? b + step : b - step);
        }
        Paste(image, copy, uniform(0, W - w), uniform(0, H - h));
      }
    }
    const bool palette = uniform(0, 9) == 0;
    const CxImage& searched = palette ? ToPalette(image) : image;
    MatchToleranceScope scoped(tolerance);
    Point expected = kUntouched, actual = kUntouched;
    const bool plain = PlainFindTemplate(searched, tmpl, tolerance, expected);
    const bool fast = FindTemplate(searched, tmpl, actual);
    ASSERT_EQ(fast, plain) << "iteration " << iteration;
    ASSERT_EQ(actual, expected) << "iteration " << iteration;
    found += plain;
  }
  EXPECT_GT(found, 3000) << "the cases should find something often";
  EXPECT_LT(found, 9000) << "and miss often";
}
