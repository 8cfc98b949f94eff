// The part of the game window that one search cycle can read: its region, the
// anchor colour checks around a find anywhere in it, and everything the reader
// reaches from an anchor set there (the reader says how far it reaches). The
// snapshot takes only this part.
#pragma once
#include "platform/Types.h"
#include "screen/AreaOffset.h"

namespace orvix {

// How far the cycle's reads reach from a point of its region.
AreaOffset CycleReach(AreaOffset readerReach);

// The region widened by that reach, in window coordinates (not yet clipped to the window).
PixelArea CycleCaptureExtent(const PixelArea& region, AreaOffset readerReach);

}  // namespace orvix
