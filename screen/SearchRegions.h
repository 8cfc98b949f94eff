// The seven regions of the game window that the locator searches, one per cycle.
#pragma once
#include "platform/Types.h"

namespace orvix {

// Region 1..6 cover the window (quarters, then a vertical and a horizontal band
// across the middle lines); region 7 is the square around the last found point.
constexpr int kRegionCount = 7;
constexpr int kBandHalfWidth = 30;
constexpr int kSquareHalfSide = 25;

// The region as an inclusive rectangle in window coordinates; width and height
// are right - left and bottom - top of the window's outer rectangle. Any other
// region number gives region 1.
PixelArea SearchRegion(int region, int width, int height, Point lastFound);

// The region after `current` in the cycle: 1..6 in turn, 7 while the last search found.
int NextRegion(int current, bool found);

}  // namespace orvix
