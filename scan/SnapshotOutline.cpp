#include "scan/SnapshotOutline.h"

#include <algorithm>
#include <cstring>

#include "play/ReaderLayout.h"
#include "screen/AnchorColourChecks.h"
#include "screen/SearchRegions.h"

namespace orvix::scan {

namespace {
void Plot(CxImage& image, int x, int y, Colour colour) {
  if (x < 0 || y < 0 || x >= static_cast<int>(image.GetWidth()) || y >= static_cast<int>(image.GetHeight())) return;
  std::uint8_t* p = image.Row(y) + 3 * x;
  p[0] = static_cast<std::uint8_t>(BlueOf(colour));
  p[1] = static_cast<std::uint8_t>(GreenOf(colour));
  p[2] = static_cast<std::uint8_t>(RedOf(colour));
}

// The outline just outside the inclusive area, so the area's own pixels stay visible.
void Outline(CxImage& image, PixelArea area, Colour colour) {
  const PixelArea o{area.left - 1, area.top - 1, area.right + 1, area.bottom + 1};
  for (int x = o.left; x <= o.right; ++x) {
    Plot(image, x, o.top, colour);
    Plot(image, x, o.bottom, colour);
  }
  for (int y = o.top; y <= o.bottom; ++y) {
    Plot(image, o.left, y, colour);
    Plot(image, o.right, y, colour);
  }
}

constexpr Colour kMagenta = 0xFF00FF;
constexpr Colour kCyan = 0xFFFF00;
constexpr Colour kGreen = 0x00FF00;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kYellow = 0x00FFFF;
}  // namespace

CxImage OutlineSnapshot(const CxImage& snapshot, Point a) {
  CxImage out = snapshot;
  if (!out.IsValid() || out.GetBpp() != 24) return out;
  if (a.x == 0 && a.y == 0) return out;
  Outline(out, SearchRegion(kRegionCount, 0, 0, a), kMagenta);
  Outline(out, PixelArea{a.x, a.y, a.x, a.y}, kMagenta);
  const AnchorCheckAreas checks = AnchorColourCheckAreas(a);
  for (const PixelArea& r : {checks.dark, checks.orangeBelow, checks.orangeAbove}) Outline(out, r, kCyan);
  for (const PixelArea& r : {SpinProbeArea(a), BetOneProbeArea(a), BetMaxProbeArea(a), PlayAgainProbeArea(a)})
    Outline(out, r, kGreen);
  Outline(out, PlayAgainAnchorArea(a), kYellow);
  for (const PixelArea& r : {BetReadingArea(a), WinReadingArea(a), TokensReadingArea(a)}) Outline(out, r, kRed);
  return out;
}

CxImage WindowPart(const CxImage& picture, int width, int height) {
  if (!picture.IsValid() || picture.GetBpp() != 24 || width <= 0 || height <= 0) return picture;
  const std::uint32_t w = std::min(picture.GetWidth(), static_cast<std::uint32_t>(width));
  const std::uint32_t h = std::min(picture.GetHeight(), static_cast<std::uint32_t>(height));
  if (w == picture.GetWidth() && h == picture.GetHeight()) return picture;
  CxImage part;
  if (!part.Create(w, h, 24)) return picture;
  for (std::uint32_t y = 0; y < h; ++y) std::memcpy(part.Row(y), picture.Row(y), 3 * static_cast<std::size_t>(w));
  return part;
}

}  // namespace orvix::scan
