// Colour census and colour isolation (declared in TemplateSearch.h).
#include <cstdint>

#include "screen/image/PixelRange.h"
#include "screen/TemplateSearch.h"

namespace orvix {

namespace {

PixelRange RangeAround(Colour colour, int tolerance) {
  PixelRange range;
  range.channel[0] = ByteRange::Around(BlueOf(colour), tolerance);
  range.channel[1] = ByteRange::Around(GreenOf(colour), tolerance);
  range.channel[2] = ByteRange::Around(RedOf(colour), tolerance);
  return range;
}

RgbQuad QuadOf(Colour colour) {
  return RgbQuad{static_cast<std::uint8_t>(BlueOf(colour)), static_cast<std::uint8_t>(GreenOf(colour)),
                 static_cast<std::uint8_t>(RedOf(colour)), 0};
}

long Count24(const CxImage& image, const PixelRange& range) {
  const int width = static_cast<int>(image.GetWidth());
  long count = 0;
#if defined(__SSE2__)
  const PixelRange16 wide(range);
#endif
  for (std::uint32_t y = 0; y < image.GetHeight(); ++y) {
    const std::uint8_t* row = image.StoredRow(y);
    int x = 0;
#if defined(__SSE2__)
    for (; x + 16 <= width; x += 16) count += __builtin_popcountll(wide.Pass(row + 3 * x));
#endif
    for (; x < width; ++x) count += range.Passes(row + 3 * x) ? 1 : 0;
  }
  return count;
}

}  // namespace

long CountColour(const CxImage& image, Colour colour, int tolerance) {
  if (!image.IsValid()) return 0;
  const PixelRange range = RangeAround(colour, tolerance);
  if (range.Empty()) return 0;
  const std::uint32_t width = image.GetWidth();
  const std::uint32_t height = image.GetHeight();
  if (image.GetBpp() == 24) return Count24(image, range);
  long count = 0;
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const RgbQuad c = image.GetPixelColor(x, y);
      const std::uint8_t pixel[3] = {c.blue, c.green, c.red};
      if (range.Passes(pixel)) ++count;
    }
  }
  return count;
}

bool IsolateColour(CxImage& image, Colour kept, Colour other, int tolerance) {
  if (!image.IsValid()) return false;
  const PixelRange range = RangeAround(kept, tolerance);
  const std::uint32_t width = image.GetWidth();
  const std::uint32_t height = image.GetHeight();
  long count = 0;
  if (image.GetBpp() == 24) {
    const RgbQuad keptQuad = QuadOf(kept);
    const RgbQuad otherQuad = QuadOf(other);
    for (std::uint32_t y = 0; y < height; ++y) {
      std::uint8_t* p = image.StoredRow(y);
      for (std::uint32_t x = 0; x < width; ++x, p += 3) {
        const bool pass = range.Passes(p);
        const RgbQuad& to = pass ? keptQuad : otherQuad;
        count += pass ? 1 : 0;
        p[0] = to.blue;
        p[1] = to.green;
        p[2] = to.red;
      }
    }
    return count > 0;
  }
  // Palette images: read through the palette, write the nearest entry.
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const RgbQuad c = image.GetPixelColor(x, y);
      const std::uint8_t pixel[3] = {c.blue, c.green, c.red};
      const bool pass = range.Passes(pixel);
      count += pass ? 1 : 0;
      image.SetPixelColor(x, y, QuadOf(pass ? kept : other));
    }
  }
  return count > 0;
}

}  // namespace orvix
