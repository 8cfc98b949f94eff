// Bilinear resampling, as a browser scales what it draws at a scale other than 1.
#pragma once
#include "game/DrawRatio.h"
#include "screen/image/CxImage.h"

namespace orvix::refgame {

// `out` (width x height, 24-bit) is `source` magnified by `ratio` about the
// top-left corner: out's pixel centre x + 0.5 samples the source at (x + 0.5) / ratio.
void ResampleBilinear(const CxImage& source, DrawRatio ratio, int width, int height, CxImage& out);

}  // namespace orvix::refgame
