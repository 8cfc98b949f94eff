#include "screen/SearchRegions.h"

namespace orvix {

Rect SearchRegion(int region, int width, int height, Point lastFound) {
  const int midX = width / 2;
  const int midY = height / 2;
  switch (region) {
    case 2: return Rect{midX, 0, width, midY};
    case 3: return Rect{0, midY, midX, height};
    case 4: return Rect{midX, midY, width, height};
    case 5: return Rect{midX - kBandHalfWidth, 0, midX + kBandHalfWidth, height};
    case 6: return Rect{0, midY - kBandHalfWidth, width, midY + kBandHalfWidth};
    case 7:
      return Rect{lastFound.x - kSquareHalfSide, lastFound.y - kSquareHalfSide, lastFound.x + kSquareHalfSide,
                  lastFound.y + kSquareHalfSide};
    default: return Rect{0, 0, midX, midY};
  }
}

int NextRegion(int current, bool found) {
  if (found) return kRegionCount;
  const int next = current + 1;
  return next >= kRegionCount ? 1 : next;
}

}  // namespace orvix
