#include "screen/AnchorColourChecks.h"

#include "screen/GameScreen.h"
#include "screen/MatchTolerance.h"

namespace orvix {

AnchorCheckAreas AnchorColourCheckAreas(Point p) {
  return AnchorCheckAreas{OffsetArea(p, kAnchorDarkArea), OffsetArea(p, kAnchorOrangeBelowArea),
                          OffsetArea(p, kAnchorOrangeAboveArea)};
}

namespace {
long Count(ScreenAccess& screen, WindowId window, Colour colour, const PixelArea& area, int tolerance) {
  return screen.CountColourInArea(window, colour, area.left, area.top, area.right, area.bottom, tolerance);
}
}  // namespace

bool PassesAnchorColourChecks(ScreenAccess& screen, WindowId window, Point found) {
  const AnchorCheckAreas areas = AnchorColourCheckAreas(found);
  const bool dark = Count(screen, window, kAnchorDarkColour, areas.dark, kAnchorDarkTolerance) >= kAnchorDarkMinimum ||
                    Count(screen, window, kAnchorBlackColour, areas.dark, kAnchorDarkTolerance) >= kAnchorDarkMinimum;
  if (!dark) return false;
  const int tolerance = GetMatchTolerance();
  return Count(screen, window, kAnchorOrangeColour, areas.orangeBelow, tolerance) >= kAnchorOrangeMinimum ||
         Count(screen, window, kAnchorOrangeColour, areas.orangeAbove, tolerance) >= kAnchorOrangeMinimum;
}

bool GameScreen::ConfirmPrimary(Point found) { return PassesAnchorColourChecks(screen_, gameWindow, found); }

}  // namespace orvix
