#include "platform/portal/PointerSpace.h"

#include <algorithm>
#include <cmath>

namespace orvix::portal {

std::optional<PortalPosition> PointerSpace::PositionOf(Point pixel) const {
  if (pixelWidth <= 0 || pixelHeight <= 0) return std::nullopt;
  if (pixel.x < 0 || pixel.y < 0 || pixel.x >= pixelWidth || pixel.y >= pixelHeight) return std::nullopt;
  // Where the two sizes are the same, the pixel itself, as any other input
  // there. On a scaled screen its centre: a browser turns the position back
  // into its own pixels with rounding errors of a fraction of a pixel (and
  // wl_fixed keeps 1/256), which from a corner could fall on the pixel before.
  const bool same = logicalWidth == pixelWidth && logicalHeight == pixelHeight;
  if (wholePositions && !same) {
    // The smallest whole position whose pixel (its position times the scale,
    // rounded down) is not before this one: the pixel itself where any falls
    // on it. The last whole position still on the output bounds it.
    const auto whole = [](int p, double logical, int pixels) {
      const double first = std::ceil(p * logical / pixels - 1e-9);
      return std::min(first, std::ceil(logical) - 1);
    };
    return PortalPosition{whole(pixel.x, logicalWidth, pixelWidth), whole(pixel.y, logicalHeight, pixelHeight)};
  }
  const double offset = same ? 0.0 : 0.5;
  return PortalPosition{(pixel.x + offset) * logicalWidth / pixelWidth,
                        (pixel.y + offset) * logicalHeight / pixelHeight};
}

PointerSpace ChoosePointerSpace(int pixelWidth, int pixelHeight, std::optional<int> portalWidth,
                                std::optional<int> portalHeight, std::optional<int> outputWidth,
                                std::optional<int> outputHeight, bool kwin) {
  PointerSpace space{pixelWidth, pixelHeight, static_cast<double>(pixelWidth), static_cast<double>(pixelHeight)};
  const bool portalTold = portalWidth && portalHeight && *portalWidth > 0 && *portalHeight > 0;
  const bool outputTold = outputWidth && outputHeight && *outputWidth > 0 && *outputHeight > 0;
  const bool portalSaysPixels = portalTold && *portalWidth == pixelWidth && *portalHeight == pixelHeight;
  if (portalTold && !(portalSaysPixels && kwin)) {
    space.logicalWidth = *portalWidth;
    space.logicalHeight = *portalHeight;
  } else if (outputTold) {
    space.logicalWidth = *outputWidth;
    space.logicalHeight = *outputHeight;
    space.wholePositions = portalSaysPixels && kwin;
  }
  return space;
}

}  // namespace orvix::portal
