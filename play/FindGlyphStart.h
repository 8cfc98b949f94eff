// Where the next digit glyph of a number display starts.
#pragma once
#include "platform/Types.h"
#include "screen/image/CxImage.h"

namespace orvix {

// Column just left of the next glyph of `colour` after an empty column, or -1.
int FindGlyphStart(const CxImage& twoColour, int width, int height, int startColumn, Colour colour);

}  // namespace orvix
