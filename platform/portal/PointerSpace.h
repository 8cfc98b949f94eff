// Where the portal's NotifyPointerMotionAbsolute puts the pointer for a pixel
// of the shared screen's pictures. The portal documents positions in the
// stream's logical coordinates, and its front end refuses any position at or
// beyond the `size` that Start gave. The compositors read them their own way,
// as measured in each:
//   - mutter (GNOME 43 to 48) reads them as the stream's pixels, in either
//     layout. In its default one (monitors in their own pixels) `size` is the
//     pixel size; with its fractional scaling switch (monitors laid out
//     logically) `size` is the logical size, so only the pixels left of and
//     above it can be reached.
//   - KWin reads them as logical coordinates; 5.27 gives the pixel size as
//     `size`, so the logical size comes from its outputs' xdg-output; and it
//     puts the pointer on the whole logical pixel nearest to the position
//     (Chromium and Firefox alike), so on a scaled output a pixel is reached
//     by the smallest whole position that falls on it, and some pixels
//     (every second at 200 %, every third at 150 %) by none: the next one is
//     taken, still on the same button.
//   - any other desktop is taken at the portal's word: logical coordinates,
//     their size from Start, else xdg-output, else the pixels.
#pragma once
#include <optional>

#include "platform/Types.h"

namespace orvix::portal {

enum class Compositor { Mutter, KWin, Other };

// The compositor of the session, from $XDG_CURRENT_DESKTOP (a list such as
// "ubuntu:GNOME").
Compositor CompositorOfDesktop(const char* currentDesktop);

struct PortalPosition {
  double x = 0;
  double y = 0;
};

struct PointerSpace {
  int pixelWidth = 0;  // the pictures' size
  int pixelHeight = 0;
  double positionWidth = 0;  // the positions that span the pictures
  double positionHeight = 0;
  // The portal refuses positions at or beyond these; unset: no bound told.
  std::optional<int> limitWidth, limitHeight;
  // The desktop rounds positions to whole logical pixels (KWin 5.27).
  bool wholePositions = false;

  // The position of the pixel; nothing for a pixel off the picture, or one
  // the portal would refuse.
  std::optional<PortalPosition> PositionOf(Point pixel) const;
  // How many pixels from the left and the top can be reached.
  int ReachableWidth() const;
  int ReachableHeight() const;
};

// The space of a stream of `pixelWidth` x `pixelHeight` pixels whose Start
// gave `portalWidth` x `portalHeight` (unset: none), on an output whose
// xdg-output size is `outputWidth` x `outputHeight` (unset: not told).
PointerSpace ChoosePointerSpace(Compositor compositor, int pixelWidth, int pixelHeight,
                                std::optional<int> portalWidth, std::optional<int> portalHeight,
                                std::optional<int> outputWidth, std::optional<int> outputHeight);

}  // namespace orvix::portal
