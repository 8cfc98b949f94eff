// Where an absolute mouse move of the core puts the pointer: its coordinates
// run from 0 at the first pixel of a span to 65535 at the last.
#pragma once

namespace orvix::x11 {

// The pixel of normalised coordinate `normalised` on a span of `size` pixels
// starting at `first`: the nearest pixel, so a coordinate made from a pixel
// comes back to that pixel. Coordinates beyond 0..65535 stay at the span's edges.
int PixelOfNormalised(long long normalised, int first, int size);

}  // namespace orvix::x11
