// Template search, colour census and colour isolation on pixel images.
#pragma once
#include "platform/Types.h"
#include "screen/image/CxImage.h"

namespace orvix {

// Finds `tmpl` in `searched`: candidates in raster order (top line first, left to
// right), the first full match wins, per-channel tolerance from the match
// tolerance (palette images compare exactly). On a match writes the template's
// centre (x + w / 2, y + h / 2) to `out` and returns true; otherwise `out` is untouched.
bool FindTemplate(const CxImage& searched, const CxImage& tmpl, Point& out);

// Pixels whose blue, green and red each lie within `tolerance` of the colour's.
long CountColour(const CxImage& image, Colour colour, int tolerance);

// Sets every pixel passing the census test to `kept`, every other to `other`;
// true when at least one pixel had the kept colour.
bool IsolateColour(CxImage& image, Colour kept, Colour other, int tolerance);

}  // namespace orvix
