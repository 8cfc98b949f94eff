// Where each desktop's portal puts the pointer for a pixel of its stream, as
// measured in its compositor: GNOME takes positions in Start's `size` (its
// pixels in the default layout, its logical size in the logical one), KWin
// 5.27 takes logical positions while its `size` gives the pixels, which only
// xdg-output tells, and puts the pointer on the whole logical pixel nearest to
// the position (measured in KWin 5.27.5 at 150 % and 200 %, Chromium and
// Firefox alike: at 150 % the positions 176.5 to 177.34 all gave device pixel
// 265, 177.5 gave 267). A pixel off the picture is never sent.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/portal/PointerSpace.h"

using namespace orvix;
using namespace orvix::portal;

namespace {

struct SpaceCase {
  const char* desktop;
  int pixelWidth, pixelHeight;
  std::optional<int> portalWidth, portalHeight;  // Start's size
  std::optional<int> outputWidth, outputHeight;  // xdg-output's logical size
  bool kwin;
  Point target;
  std::optional<PortalPosition> sent;  // none: refused, nothing sent
};

TEST(PointerSpace, EachDesktopGetsPositionsInItsOwnCoordinates) {
  const SpaceCase cases[] = {
      {"GNOME 100 %", 1280, 1024, 1280, 1024, 1280, 1024, false, {100, 200}, PortalPosition{100, 200}},
      {"GNOME 200 %, monitors in their pixels", 2560, 2048, 2560, 2048, 1280, 1024, false, {201, 401},
       PortalPosition{201, 401}},
      {"GNOME 200 %, logical layout", 2560, 2048, 1280, 1024, 1280, 1024, false, {201, 401},
       PortalPosition{100.75, 200.75}},
      {"GNOME 150 %, logical layout", 1920, 1536, 1280, 1024, 1280, 1024, false, {300, 600},
       PortalPosition{300.5 / 1.5, 600.5 / 1.5}},
      {"KWin 5.27 100 %", 1280, 1024, 1280, 1024, 1280, 1024, true, {100, 200}, PortalPosition{100, 200}},
      {"KWin 5.27 150 %: size in pixels", 1920, 1536, 1920, 1536, 1280, 1024, true, {300, 601},
       PortalPosition{200, 401}},
      {"KWin 5.27 150 %: a pixel no whole position reaches", 1920, 1536, 1920, 1536, 1280, 1024, true, {302, 5},
       PortalPosition{202, 4}},
      {"KWin 5.27 200 %: size in pixels", 2560, 2048, 2560, 2048, 1280, 1024, true, {202, 401},
       PortalPosition{101, 201}},
      {"KWin 5.27 150 %: the last pixel", 1920, 1536, 1920, 1536, 1280, 1024, true, {1919, 1535},
       PortalPosition{1279, 1023}},
      {"KWin 6 150 %: size logical", 1920, 1536, 1280, 1024, 1280, 1024, true, {300, 600},
       PortalPosition{300.5 / 1.5, 600.5 / 1.5}},
      {"a portal that gives no size", 2560, 2048, std::nullopt, std::nullopt, 1280, 1024, false, {201, 401},
       PortalPosition{100.75, 200.75}},
      {"no size, no xdg-output", 1280, 1024, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false,
       {100, 200}, PortalPosition{100, 200}},
      {"the last pixel", 1920, 1536, 1280, 1024, 1280, 1024, false, {1919, 1535},
       PortalPosition{1919.5 / 1.5, 1535.5 / 1.5}},
      {"beyond the right edge", 1920, 1536, 1280, 1024, 1280, 1024, false, {1920, 5}, std::nullopt},
      {"above the top", 1280, 1024, 1280, 1024, 1280, 1024, false, {5, -1}, std::nullopt},
      {"no picture yet", 0, 0, 1280, 1024, 1280, 1024, false, {0, 0}, std::nullopt},
  };
  for (const SpaceCase& c : cases) {
    SCOPED_TRACE(c.desktop);
    const PointerSpace space = ChoosePointerSpace(c.pixelWidth, c.pixelHeight, c.portalWidth, c.portalHeight,
                                                  c.outputWidth, c.outputHeight, c.kwin);
    const std::optional<PortalPosition> sent = space.PositionOf(c.target);
    ASSERT_EQ(sent.has_value(), c.sent.has_value());
    if (!sent) continue;
    EXPECT_DOUBLE_EQ(sent->x, c.sent->x);
    EXPECT_DOUBLE_EQ(sent->y, c.sent->y);
  }
}

// The compositor hands a position to the browser as wl_fixed (1/256), and
// the browser multiplies it by its scale and takes the pixel it falls in:
// every pixel of a row comes back as itself, at every fractional scale.
TEST(PointerSpace, EveryPixelComesBackAsItselfThroughTheCompositor) {
  for (const double scale : {1.25, 1.5, 1.75, 2.0}) {
    SCOPED_TRACE(scale);
    const int logical = 1280;
    const int pixels = static_cast<int>(std::lround(logical * scale));
    const PointerSpace space = ChoosePointerSpace(pixels, pixels, logical, logical, logical, logical, false);
    int wrong = 0;
    for (int x = 0; x < pixels; ++x) {
      const std::optional<PortalPosition> sent = space.PositionOf(Point{x, x});
      ASSERT_TRUE(sent.has_value());
      const double fixed = std::round(sent->x * 256.0) / 256.0;
      if (fixed < 0 || fixed >= logical || static_cast<int>(std::floor(fixed * scale)) != x) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
  }
}

// KWin 5.27 rounds the position to a whole logical pixel before the browser
// multiplies it by its scale: every pixel that some whole position reaches
// comes back as itself, and every other one as the pixel after it.
TEST(PointerSpace, OnKWinEveryReachablePixelComesBackAsItself) {
  for (const double scale : {1.25, 1.5, 2.0}) {
    SCOPED_TRACE(scale);
    const int logical = 1280;
    const int pixels = static_cast<int>(std::lround(logical * scale));
    const PointerSpace space = ChoosePointerSpace(pixels, pixels, pixels, pixels, logical, logical, true);
    std::vector<bool> reachable(pixels, false);
    for (int l = 0; l < logical; ++l) reachable[static_cast<int>(std::floor(l * scale))] = true;
    int wrong = 0;
    for (int x = 0; x + 2 < pixels; ++x) {
      const std::optional<PortalPosition> sent = space.PositionOf(Point{x, x});
      ASSERT_TRUE(sent.has_value());
      const int landed = static_cast<int>(std::floor(std::round(sent->x) * scale));
      if (landed != (reachable[x] ? x : x + 1)) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
