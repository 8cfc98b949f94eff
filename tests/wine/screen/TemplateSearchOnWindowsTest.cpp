// The vectorised template search as the Windows compiler builds it must agree
// with the plain search, like the native build does.
#include <gtest/gtest.h>

#include <random>

#include "screen/MatchTolerance.h"
#include "screen/TemplateSearch.h"
#include "tests/support/PixelFixtures.h"
#include "tests/support/PlainTemplateSearch.h"

using namespace orvix;
using namespace orvix::testing;

TEST(TemplateSearchOnWindows, AgreesWithThePlainSearch) {
  std::mt19937 rng(1212);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int found = 0;
  for (int iteration = 0; iteration < 2000; ++iteration) {
    const int W = uniform(1, 70), H = uniform(1, 20);
    const int tolerance = uniform(0, 1) ? 0 : uniform(0, 50);
    const Colour colours[] = {0x000000, 0x7A7A7A, 0x7B7C7D, static_cast<Colour>(rng() & 0xFFFFFF)};
    CxImage image = Filled(W, H, colours[0]);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (uniform(0, 2) == 0) Put(image, x, y, colours[uniform(0, 3)]);
    const int w = std::min(uniform(1, 13), W), h = std::min(uniform(1, 8), H);
    CxImage tmpl = Cut(image, uniform(0, W - w), uniform(0, H - h), w, h);
    if (uniform(0, 2) == 0) tmpl.Row(uniform(0, h - 1))[uniform(0, 3 * w - 1)] ^= 0x40;
    Paste(image, tmpl, uniform(0, W - w), uniform(0, H - h));
    MatchToleranceScope scoped(tolerance);
    Point expected{-1, -1}, actual{-1, -1};
    const bool plain = PlainFindTemplate(image, tmpl, tolerance, expected);
    const bool fast = FindTemplate(image, tmpl, actual);
    ASSERT_EQ(fast, plain) << "iteration " << iteration;
    ASSERT_EQ(actual, expected) << "iteration " << iteration;
    found += plain;
  }
  EXPECT_GT(found, 500);
}
