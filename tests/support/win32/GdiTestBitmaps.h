// Platform bitmaps of several formats, built from a 24-bit picture, for the
// Windows tests of the conversion between bitmaps and pixel images.
#pragma once
#include <windows.h>

#include "screen/image/CxImage.h"

namespace orvix::testing {

// A DIB section of `depth` bits (16: 5-5-5, 24, 32) holding `picture`'s pixels,
// or nullptr. 16-bit sections keep the top five bits of every channel.
HBITMAP MakeDibSection(const CxImage& picture, int depth);

// A device-dependent bitmap: CreateBitmap with `depth` bits, or with 0 one
// compatible with the screen; the picture's pixels are written with SetDIBits.
HBITMAP MakeDeviceBitmap(const CxImage& picture, int depth);

// True when both images have the same size, depth and pixel rows.
bool SamePixels(const CxImage& a, const CxImage& b);

}  // namespace orvix::testing
