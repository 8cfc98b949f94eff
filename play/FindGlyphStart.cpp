#include "play/FindGlyphStart.h"

#include <algorithm>

namespace orvix {

namespace {
bool ColumnHasColour(const CxImage& image, int x, int height, Colour colour) {
  const RgbQuad wanted{static_cast<std::uint8_t>(BlueOf(colour)), static_cast<std::uint8_t>(GreenOf(colour)),
                       static_cast<std::uint8_t>(RedOf(colour)), 0};
  const int imageHeight = static_cast<int>(image.GetHeight());
  for (int y = 0; y < height; ++y) {
    RgbQuad pixel = image.GetPixelColor(x, imageHeight - 1 - y);  // stored rows count from the bottom
    pixel.reserved = 0;
    if (pixel == wanted) return true;
  }
  return false;
}
}  // namespace

// A glyph counts only after an empty column, so one that touches the start
// column is passed over: after a digit the scan starts inside it.
int FindGlyphStart(const CxImage& twoColour, int width, int height, int startColumn, Colour colour) {
  width = std::min(width, static_cast<int>(twoColour.GetWidth()));
  height = std::min(height, static_cast<int>(twoColour.GetHeight()));
  bool afterEmptyColumn = false;
  for (int x = std::max(startColumn, 0); x < width; ++x) {
    const bool hasColour = ColumnHasColour(twoColour, x, height, colour);
    if (!afterEmptyColumn) {
      afterEmptyColumn = !hasColour;
      continue;
    }
    if (hasColour) return x - 1;
  }
  return -1;
}

}  // namespace orvix
