#include "screen/SearchRegions.h"

namespace orvix {

PixelArea SearchRegion(int region, int width, int height, Point lastFound) {
  const int midX = width / 2;
  const int midY = height / 2;
  switch (region) {
    case 2: return PixelArea{midX, 0, width, midY};
    case 3: return PixelArea{0, midY, midX, height};
    case 4: return PixelArea{midX, midY, width, height};
    case 5: return PixelArea{midX - kBandHalfWidth, 0, midX + kBandHalfWidth, height};
    case 6: return PixelArea{0, midY - kBandHalfWidth, width, midY + kBandHalfWidth};
    case 7:
      return PixelArea{lastFound.x - kSquareHalfSide, lastFound.y - kSquareHalfSide, lastFound.x + kSquareHalfSide,
                  lastFound.y + kSquareHalfSide};
    default: return PixelArea{0, 0, midX, midY};
  }
}

int NextRegion(int current, bool found) {
  if (found) return kRegionCount;
  const int next = current + 1;
  return next >= kRegionCount ? 1 : next;
}

}  // namespace orvix
