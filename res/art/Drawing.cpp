#include "Art.h"

namespace orvix::art {

CxImage NewImage(int width, int height, Colour fill) {
  CxImage image;
  image.Create(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 24);
  Canvas(image).Fill({0, 0, width - 1, height - 1}, fill);
  return image;
}

void GradientRounded(Canvas& c, const PixelArea& r, int radius, Colour top, Colour bottom) {
  const int h = std::max(1, r.bottom - r.top);
  for (int y = r.top; y <= r.bottom; ++y) {
    const Colour line = Mix(top, bottom, (y - r.top) * 255 / h);
    for (int x = r.left; x <= r.right; ++x) {
      const int dx = x < r.left + radius ? r.left + radius - x : (x > r.right - radius ? x - (r.right - radius) : 0);
      const int dy = y < r.top + radius ? r.top + radius - y : (y > r.bottom - radius ? y - (r.bottom - radius) : 0);
      if (dx * dx + dy * dy <= radius * radius) c.Put(x, y, line);
    }
  }
}

void ShadowText(Canvas& c, int x, int y, const std::string& text, Colour ink, Colour shadow, int scale) {
  c.Text(x + 1, y + 1, text, shadow, scale);
  c.Text(x, y, text, ink, scale);
}

void CentredShadowText(Canvas& c, const PixelArea& box, const std::string& text, Colour ink, Colour shadow, int scale) {
  const int width = Canvas::TextWidth(text, scale);
  const int x = (box.left + box.right + 1 - width) / 2;
  const int y = (box.top + box.bottom + 1 - 7 * scale) / 2;
  ShadowText(c, x, y, text, ink, shadow, scale);
}

}  // namespace orvix::art
