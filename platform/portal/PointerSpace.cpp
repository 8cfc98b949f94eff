#include "platform/portal/PointerSpace.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace orvix::portal {

Compositor CompositorOfDesktop(const char* currentDesktop) {
  if (!currentDesktop) return Compositor::Other;
  const std::string list = std::string(":") + currentDesktop + ":";
  if (list.find(":GNOME:") != std::string::npos) return Compositor::Mutter;
  if (list.find(":KDE:") != std::string::npos) return Compositor::KWin;
  return Compositor::Other;
}

std::optional<PortalPosition> PointerSpace::PositionOf(Point pixel) const {
  if (pixelWidth <= 0 || pixelHeight <= 0) return std::nullopt;
  if (pixel.x < 0 || pixel.y < 0 || pixel.x >= pixelWidth || pixel.y >= pixelHeight) return std::nullopt;
  // Where the two sizes are the same, the pixel itself, as any other input
  // there. Scaled, its centre: a browser turns the position back into its
  // own pixels with rounding errors of a fraction of a pixel (and wl_fixed
  // keeps 1/256), which from a corner could fall on the pixel before.
  const bool same = positionWidth == pixelWidth && positionHeight == pixelHeight;
  const double offset = same ? 0.0 : 0.5;
  PortalPosition position{(pixel.x + offset) * positionWidth / pixelWidth,
                          (pixel.y + offset) * positionHeight / pixelHeight};
  if (wholePositions && !same) {
    // The smallest whole position whose pixel (the position times the
    // scale, rounded down) is not before this one: the pixel itself where
    // any falls on it. The last whole position on the output bounds it.
    const auto whole = [](int p, double positions, int pixels) {
      const double first = std::ceil(p * positions / pixels - 1e-9);
      return std::min(first, std::ceil(positions) - 1);
    };
    position = PortalPosition{whole(pixel.x, positionWidth, pixelWidth), whole(pixel.y, positionHeight, pixelHeight)};
  }
  if ((limitWidth && position.x >= *limitWidth) || (limitHeight && position.y >= *limitHeight)) return std::nullopt;
  return position;
}

namespace {

// The pixels of a span of `pixels` whose positions span `positions`, that lie
// below the bound `limit`.
int Reachable(int pixels, double positions, std::optional<int> limit) {
  if (!limit || positions <= 0 || pixels <= 0) return pixels;
  const double reach = std::ceil(static_cast<double>(*limit) * pixels / positions - 1e-9);
  return static_cast<int>(std::clamp(reach, 0.0, static_cast<double>(pixels)));
}

}  // namespace

int PointerSpace::ReachableWidth() const { return Reachable(pixelWidth, positionWidth, limitWidth); }

int PointerSpace::ReachableHeight() const { return Reachable(pixelHeight, positionHeight, limitHeight); }

PointerSpace ChoosePointerSpace(Compositor compositor, int pixelWidth, int pixelHeight,
                                std::optional<int> portalWidth, std::optional<int> portalHeight,
                                std::optional<int> outputWidth, std::optional<int> outputHeight) {
  PointerSpace space{pixelWidth, pixelHeight, static_cast<double>(pixelWidth), static_cast<double>(pixelHeight), {}, {}};
  const bool portalTold = portalWidth && portalHeight && *portalWidth > 0 && *portalHeight > 0;
  const bool outputTold = outputWidth && outputHeight && *outputWidth > 0 && *outputHeight > 0;
  if (portalTold) {
    space.limitWidth = *portalWidth;
    space.limitHeight = *portalHeight;
  }
  if (compositor == Compositor::Mutter) return space;  // pixels, bounded by the size
  const bool portalSaysPixels = portalTold && *portalWidth == pixelWidth && *portalHeight == pixelHeight;
  if (portalTold && !(portalSaysPixels && compositor == Compositor::KWin)) {
    space.positionWidth = *portalWidth;
    space.positionHeight = *portalHeight;
  } else if (outputTold) {
    space.positionWidth = *outputWidth;
    space.positionHeight = *outputHeight;
    space.wholePositions = portalSaysPixels && compositor == Compositor::KWin;
  }
  return space;
}

}  // namespace orvix::portal
