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
// smaller one): the window itself, without the column and row past its edges
// that the snapshot's inclusive rectangle takes in (off the screen, and so
// black, for a shared monitor).
CxImage WindowPart(const CxImage& picture, int width, int height);

}  // namespace orvix::scan
