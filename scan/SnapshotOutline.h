// The window snapshot with the anchor and the probe and reading areas outlined,
// for looking at what the locator and the reader saw.
#pragma once
#include "platform/Types.h"
#include "screen/image/CxImage.h"

namespace orvix::scan {

// A 24-bit copy of the snapshot with one-pixel outlines around the anchor
// search square, the anchor colour check areas, the control probes, the
// play-again areas and the number reading areas (clipped to the picture).
CxImage OutlineSnapshot(const CxImage& snapshot, Point anchor);

}  // namespace orvix::scan
