// An inclusive area given relative to a point (the anchor, or where a template
// was found), and the arithmetic that tells how far a set of such areas reaches.
#pragma once
#include <algorithm>

#include "platform/Types.h"

namespace orvix {

struct AreaOffset {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const AreaOffset&, const AreaOffset&) = default;
};

// The area in the point's coordinates.
constexpr PixelArea OffsetArea(Point p, AreaOffset o) { return PixelArea{p.x + o.left, p.y + o.top, p.x + o.right, p.y + o.bottom}; }

// The smallest offset area holding both.
constexpr AreaOffset Union(AreaOffset a, AreaOffset b) {
  return AreaOffset{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom)};
}

// Where `inner` (relative to a point found inside `outer`) can reach, relative
// to the point that `outer` is given from.
constexpr AreaOffset Around(AreaOffset outer, AreaOffset inner) {
  return AreaOffset{outer.left + inner.left, outer.top + inner.top, outer.right + inner.right,
                    outer.bottom + inner.bottom};
}

// Everything that areas within `reach` of any point of `r` can cover.
constexpr PixelArea Widen(const PixelArea& r, AreaOffset reach) {
  return PixelArea{r.left + reach.left, r.top + reach.top, r.right + reach.right, r.bottom + reach.bottom};
}

}  // namespace orvix
