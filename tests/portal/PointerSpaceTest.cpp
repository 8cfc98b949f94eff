// Where each desktop's portal puts the pointer for a pixel of its stream, as
// read in its compositor's source and measured there: mutter takes the
// stream's pixels in both its layouts, bounded by Start's `size` (the logical
// size in its logical layout); KWin 5.27 takes logical positions while its
// `size` gives the pixels, which only xdg-output tells, and puts the pointer
// on the whole logical pixel nearest to the position (measured in KWin
// 5.27.5 at 150 % and 200 %, Chromium and Firefox alike: at 150 % the
// positions 176.5 to 177.34 all gave device pixel 265, 177.5 gave 267); other
// desktops get
// the portal's documented logical coordinates. A pixel off the picture, or
// beyond what the portal takes, is never sent.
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
  Compositor compositor;
  int pixelWidth, pixelHeight;
  std::optional<int> portalWidth, portalHeight;  // Start's size
  std::optional<int> outputWidth, outputHeight;  // xdg-output's logical size
  Point target;
  std::optional<PortalPosition> sent;  // none: refused, nothing sent
};

TEST(PointerSpace, EachDesktopGetsPositionsInItsOwnCoordinates) {
  const Compositor gnome = Compositor::Mutter, kde = Compositor::KWin, other = Compositor::Other;
  const SpaceCase cases[] = {
      {"GNOME 100 %", gnome, 1280, 1024, 1280, 1024, 1280, 1024, {100, 200}, PortalPosition{100, 200}},
      {"GNOME 200 %, monitors in their pixels", gnome, 2560, 2048, 2560, 2048, 1280, 1024, {2001, 1401},
       PortalPosition{2001, 1401}},
      {"GNOME 200 %, logical layout", gnome, 1600, 1200, 800, 600, 800, 600, {201, 401}, PortalPosition{201, 401}},
      {"GNOME 200 %, logical layout, beyond its size", gnome, 1600, 1200, 800, 600, 800, 600, {800, 20},
       std::nullopt},
      {"GNOME 150 %, logical layout", gnome, 1920, 1440, 1280, 960, 1280, 960, {1279, 959},
       PortalPosition{1279, 959}},
      {"KWin 100 %", kde, 1280, 1024, 1280, 1024, 1280, 1024, {100, 200}, PortalPosition{100, 200}},
      {"KWin 5.27 150 %: size in pixels", kde, 1920, 1536, 1920, 1536, 1280, 1024, {300, 601},
       PortalPosition{200, 401}},
      {"KWin 5.27 150 %: a pixel no whole position reaches", kde, 1920, 1536, 1920, 1536, 1280, 1024, {302, 5},
       PortalPosition{202, 4}},
      {"KWin 5.27 150 %: the last pixel", kde, 1920, 1536, 1920, 1536, 1280, 1024, {1919, 1535},
       PortalPosition{1279, 1023}},
      {"KWin 5.27 200 %: size in pixels", kde, 2560, 2048, 2560, 2048, 1280, 1024, {202, 401},
       PortalPosition{101, 201}},
      {"KWin 6 150 %: size logical", kde, 1920, 1536, 1280, 1024, 1280, 1024, {300, 600},
       PortalPosition{300.5 / 1.5, 600.5 / 1.5}},
      {"another desktop, logical size told", other, 2560, 2048, 1280, 1024, std::nullopt, std::nullopt, {201, 401},
       PortalPosition{100.75, 200.75}},
      {"another desktop, no size: xdg-output", other, 2560, 2048, std::nullopt, std::nullopt, 1280, 1024, {201, 401},
       PortalPosition{100.75, 200.75}},
      {"no size, no xdg-output", other, 1280, 1024, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
       {100, 200}, PortalPosition{100, 200}},
      {"beyond the right edge", kde, 1920, 1536, 1280, 1024, 1280, 1024, {1920, 5}, std::nullopt},
      {"above the top", gnome, 1280, 1024, 1280, 1024, 1280, 1024, {5, -1}, std::nullopt},
      {"no picture yet", gnome, 0, 0, 1280, 1024, 1280, 1024, {0, 0}, std::nullopt},
  };
  for (const SpaceCase& c : cases) {
    SCOPED_TRACE(c.desktop);
    const PointerSpace space = ChoosePointerSpace(c.compositor, c.pixelWidth, c.pixelHeight, c.portalWidth,
                                                  c.portalHeight, c.outputWidth, c.outputHeight);
    const std::optional<PortalPosition> sent = space.PositionOf(c.target);
    ASSERT_EQ(sent.has_value(), c.sent.has_value());
    if (!sent) continue;
    EXPECT_DOUBLE_EQ(sent->x, c.sent->x);
    EXPECT_DOUBLE_EQ(sent->y, c.sent->y);
  }
}

// The part of the screen the pointer can be taken to: all of it but on
// GNOME's logical layout, where it ends at the logical size.
TEST(PointerSpace, TheReachablePartOfTheScreen) {
  struct Case {
    Compositor compositor;
    int pixels, portal;
    int reachable;
  } cases[] = {{Compositor::Mutter, 1600, 800, 800},
               {Compositor::Mutter, 1920, 1280, 1280},
               {Compositor::Mutter, 2560, 2560, 2560},
               {Compositor::KWin, 1920, 1920, 1920},
               {Compositor::KWin, 1920, 1280, 1920},
               {Compositor::Other, 2560, 1280, 2560}};
  for (const Case& c : cases) {
    const PointerSpace space =
        ChoosePointerSpace(c.compositor, c.pixels, c.pixels, c.portal, c.portal, 1280, 1280);
    EXPECT_EQ(space.ReachableWidth(), c.reachable) << c.pixels << " " << c.portal;
    EXPECT_EQ(space.ReachableHeight(), c.reachable) << c.pixels << " " << c.portal;
  }
}

// A desktop that takes the position as it is (GNOME's logical layout aside,
// any other desktop taking logical positions) hands it to the browser as
// wl_fixed (1/256), and the browser multiplies it by its scale and takes the
// pixel it falls in: every pixel of a row comes back as itself.
TEST(PointerSpace, EveryPixelComesBackAsItselfWherePositionsAreTakenAsTheyAre) {
  for (const double scale : {1.25, 1.5, 1.75, 2.0}) {
    SCOPED_TRACE(scale);
    const int logical = 1280;
    const int pixels = static_cast<int>(std::lround(logical * scale));
    const PointerSpace space =
        ChoosePointerSpace(Compositor::Other, pixels, pixels, logical, logical, logical, logical);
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
    const PointerSpace space = ChoosePointerSpace(Compositor::KWin, pixels, pixels, pixels, pixels, logical, logical);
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

TEST(PointerSpace, TheCompositorFromTheDesktopList) {
  EXPECT_EQ(CompositorOfDesktop("GNOME"), Compositor::Mutter);
  EXPECT_EQ(CompositorOfDesktop("ubuntu:GNOME"), Compositor::Mutter);
  EXPECT_EQ(CompositorOfDesktop("KDE"), Compositor::KWin);
  EXPECT_EQ(CompositorOfDesktop("GNOME-Classic:GNOME"), Compositor::Mutter);
  EXPECT_EQ(CompositorOfDesktop("sway"), Compositor::Other);
  EXPECT_EQ(CompositorOfDesktop("XKDE"), Compositor::Other);
  EXPECT_EQ(CompositorOfDesktop(nullptr), Compositor::Other);
}

}  // namespace
