// The plain position-by-position template search, kept beside the tests and the
// benchmark as the reference the fast search must agree with.
#pragma once
#include <cstdlib>

#include "platform/Types.h"
#include "screen/image/CxImage.h"

namespace orvix::testing {

// Raster order, first full match, centre of the template; palette images compare
// their palette colours exactly.
inline bool PlainFindTemplate(const CxImage& image, const CxImage& tmpl, int tolerance, Point& out) {
  if (!image.IsValid() || !tmpl.IsValid()) return false;
  const int W = static_cast<int>(image.GetWidth()), H = static_cast<int>(image.GetHeight());
  const int w = static_cast<int>(tmpl.GetWidth()), h = static_cast<int>(tmpl.GetHeight());
  if (w > W || h > H) return false;
  const bool exact = image.IsIndexed() || tmpl.IsIndexed();
  const bool direct = image.GetBpp() == 24 && tmpl.GetBpp() == 24;
  for (int y = 0; y <= H - h; ++y) {
    for (int x = 0; x <= W - w; ++x) {
      bool all = true;
      for (int r = 0; r < h && all; ++r) {
        for (int c = 0; c < w && all; ++c) {
          int a[3], b[3];
          if (direct) {
            const std::uint8_t* p = image.Row(y + r) + 3 * (x + c);
            const std::uint8_t* q = tmpl.Row(r) + 3 * c;
            for (int k = 0; k < 3; ++k) a[k] = p[k], b[k] = q[k];
          } else {
            const RgbQuad p = image.GetPixelColor(x + c, H - 1 - (y + r));
            const RgbQuad q = tmpl.GetPixelColor(c, h - 1 - r);
            a[0] = p.blue, a[1] = p.green, a[2] = p.red;
            b[0] = q.blue, b[1] = q.green, b[2] = q.red;
          }
          for (int k = 0; k < 3 && all; ++k) {
            all = exact ? a[k] == b[k] : std::abs(a[k] - b[k]) <= tolerance;
          }
        }
      }
      if (all) {
        out = Point{x + w / 2, y + h / 2};
        return true;
      }
    }
  }
  return false;
}

}  // namespace orvix::testing
