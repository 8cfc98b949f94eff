// Where the portal's NotifyPointerMotionAbsolute puts the pointer: a position
// in the stream's logical coordinates, which the portal refuses outside the
// stream's logical size. The pictures come in pixels; the two differ on a
// scaled screen wherever the compositor lays monitors out logically. Each
// desktop tells the logical size its own way, as measured in its compositor:
//   - GNOME gives it as Start's `size`, in either layout (in its default one,
//     monitors in their own pixels, it is the pixel size);
//   - KWin 5.27 takes logical positions but gives the pixel size as `size`;
//     its outputs' xdg-output tells the logical size; and the pointer lands on
//     the whole logical pixel nearest to the position sent (measured with
//     Chromium and Firefox alike), so on a scaled output a pixel is reached
//     by the smallest whole position that falls on it, and some pixels (every
//     second one at 200 %, every third at 150 %) by none: the next one is
//     taken;
//   - a portal that gives no size leaves xdg-output, else the pixels.
#pragma once
#include <optional>

#include "platform/Types.h"

namespace orvix::portal {

struct PortalPosition {
  double x = 0;
  double y = 0;
};

struct PointerSpace {
  int pixelWidth = 0;  // the pictures' size
  int pixelHeight = 0;
  double logicalWidth = 0;  // the positions' range
  double logicalHeight = 0;
  bool wholePositions = false;  // the desktop rounds positions to whole logical pixels

  // The position of the pixel; nothing for a pixel off the picture, which
  // the portal would refuse or put elsewhere.
  std::optional<PortalPosition> PositionOf(Point pixel) const;
  // The pixel that a position reported in this space (the cursor's) falls on.
};

// The space of a stream of `pixelWidth` x `pixelHeight` pixels whose Start
// gave `portalWidth` x `portalHeight` (unset: none), on an output whose
// xdg-output size is `outputWidth` x `outputHeight` (unset: not told);
// `kwin` when the compositor is KWin.
PointerSpace ChoosePointerSpace(int pixelWidth, int pixelHeight, std::optional<int> portalWidth,
                                std::optional<int> portalHeight, std::optional<int> outputWidth,
                                std::optional<int> outputHeight, bool kwin);

}  // namespace orvix::portal
