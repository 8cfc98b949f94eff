// The surroundings a primary anchor template must have: a dark panel to its
// right and the orange of the game's frame just below or just above it.
#pragma once
#include "platform/Types.h"
#include "screen/AreaOffset.h"
#include "screen/ScreenAccess.h"

namespace orvix {

constexpr Colour kAnchorDarkColour = 0x212121;
constexpr Colour kAnchorBlackColour = 0x000000;
constexpr int kAnchorDarkTolerance = 5;
constexpr long kAnchorDarkMinimum = 50;
constexpr Colour kAnchorOrangeColour = 0x0096FF;
constexpr long kAnchorOrangeMinimum = 10;

// The check areas relative to the find.
constexpr AreaOffset kAnchorDarkArea{35, -8, 140, 10};
constexpr AreaOffset kAnchorOrangeBelowArea{20, 12, 30, 28};
constexpr AreaOffset kAnchorOrangeAboveArea{20, -23, 30, -7};
// How far the checks reach from the find.
constexpr AreaOffset AnchorCheckReach() {
  return Union(Union(kAnchorDarkArea, kAnchorOrangeBelowArea), kAnchorOrangeAboveArea);
}

struct AnchorCheckAreas {
  PixelArea dark;         // 106 x 19 to the right of the point
  PixelArea orangeBelow;  // 11 x 17 below and right of the point
  PixelArea orangeAbove;  // 11 x 17 above and right of the point
};

// The inclusive areas around a point where a primary anchor template was found.
AnchorCheckAreas AnchorColourCheckAreas(Point found);

// Dark (0x212121, else black) then orange (below, else above) around `found`,
// counted on the window (its snapshot). The orange count uses the current
// match tolerance, which the callers have raised for their primary search.
bool PassesAnchorColourChecks(ScreenAccess& screen, WindowId window, Point found);

}  // namespace orvix
