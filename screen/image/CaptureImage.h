// The picture a screen capture fills: every desktop makes it the same way.
#pragma once
#include "platform/Types.h"
#include "screen/image/CxImage.h"

namespace orvix {

// Makes `out` a 24-bit image of the inclusive area, all black (a new image is
// all zero bytes), whatever the display's depth. False, with `out` empty and
// its size error recorded, for an area with no pixels or too many.
bool CreateCaptureImage(const PixelArea& area, CxImage& out);

}  // namespace orvix
