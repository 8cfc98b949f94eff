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

// The top-left `width` x `height` pixels of a 24-bit picture (all of a
// smaller one): what of a snapshot lies on the screen. The snapshot's
// inclusive rectangle reaches one column and row past the window's edges,
// which for a shared monitor lie off the screen, black.
CxImage WindowPart(const CxImage& picture, int width, int height);

}  // namespace orvix::scan
