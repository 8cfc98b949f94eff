#include "screen/ScreenAccess.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "screen/TemplateSearch.h"

namespace orvix {

bool ScreenAccess::LoadTemplateBitmap(int id, CxImage& out) {
  if (templates_.Load(id, out) && out.IsValid()) return true;
  out.Destroy();
  return false;
}

bool ScreenAccess::CaptureScreenArea(WindowId window, int left, int top, int right, int bottom, CxImage& out) {
  out.Destroy();
  int originX = 0, originY = 0;
  // No window means the whole screen's context, like the desktop window's.
  if (window != 0 && window != desktop_.DesktopWindow()) {
    // Another window's area is in its window coordinates: from its outer rectangle's corner.
    Rect rect;
    if (!desktop_.GetWindowRect(window, rect)) {
      const long long width = static_cast<long long>(right) - left + 1;
      const long long height = static_cast<long long>(bottom) - top + 1;
      if (width > 0 && height > 0 && out.Create(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 24)) {
        std::memset(out.Bits(), 0, out.ImageSize());
      }
      return false;
    }
    originX = rect.left;
    originY = rect.top;
  }
  const long long l = static_cast<long long>(left) + originX, t = static_cast<long long>(top) + originY;
  const long long r = static_cast<long long>(right) + originX, b = static_cast<long long>(bottom) + originY;
  if (l < INT32_MIN || t < INT32_MIN || r > INT32_MAX || b > INT32_MAX) return false;
  return desktop_.CaptureScreen(Rect{static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)}, out);
}

bool ScreenAccess::CopySnapshotArea(int left, int top, int right, int bottom, CxImage& out) {
  out.Destroy();
  const long long width = static_cast<long long>(right) - left + 1;
  const long long height = static_cast<long long>(bottom) - top + 1;
  if (width <= 0 || height <= 0 ||
      !out.Create(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 24)) {
    return true;  // nothing to copy; the empty image matches and counts nothing
  }
  // Pixels outside the snapshot are black; the rest is copied.
  std::memset(out.Bits(), 0, out.ImageSize());
  if (!snapshot_.IsValid()) return true;
  const long long snapW = snapshot_.GetWidth(), snapH = snapshot_.GetHeight();
  const long long x0 = std::max<long long>(left, 0), x1 = std::min<long long>(right, snapW - 1);
  const long long y0 = std::max<long long>(top, 0), y1 = std::min<long long>(bottom, snapH - 1);
  for (long long sy = y0; sy <= y1; ++sy) {
    std::uint8_t* dst = out.Row(static_cast<std::uint32_t>(sy - top));
    if (snapshot_.GetBpp() == 24) {
      const std::uint8_t* src = snapshot_.Row(static_cast<std::uint32_t>(sy));
      if (x0 <= x1) std::memcpy(dst + 3 * (x0 - left), src + 3 * x0, static_cast<std::size_t>(3 * (x1 - x0 + 1)));
    } else {
      for (long long sx = x0; sx <= x1; ++sx) {
        const RgbQuad c = snapshot_.GetPixelColor(sx, snapH - 1 - sy);
        std::uint8_t* d = dst + 3 * (sx - left);
        d[0] = c.blue;
        d[1] = c.green;
        d[2] = c.red;
      }
    }
  }
  return true;
}

void ScreenAccess::CaptureArea(WindowId window, int left, int top, int right, int bottom, CxImage& out) {
  if (window == desktop_.DesktopWindow()) {
    CaptureScreenArea(window, left, top, right, bottom, out);
  } else {
    CopySnapshotArea(left, top, right, bottom, out);
  }
}

void ScreenAccess::RefreshWindowSnapshot(WindowId gameWindow) {
  Rect rect;
  const bool haveRect = desktop_.GetWindowRect(gameWindow, rect);
  snapshot_.Destroy();
  if (!haveRect) return;
  // The rectangle taken inclusively: one pixel wider and higher than the window,
  // with pixel (0, 0) at the window's top-left corner.
  desktop_.CaptureScreen(rect, snapshot_);
}

bool ScreenAccess::FindTemplateInArea(WindowId window, const CxImage& tmpl, Point& out, int left, int top, int right,
                                      int bottom) {
  CxImage area;
  CaptureArea(window, left, top, right, bottom, area);
  Point found;
  if (!FindTemplate(area, tmpl, found)) return false;
  out = Point{found.x + left, found.y + top};
  return true;
}

bool ScreenAccess::FindResourceTemplate(WindowId window, int id, Point& out, int left, int top, int right, int bottom) {
  CxImage tmpl;
  if (!LoadTemplateBitmap(id, tmpl)) return false;
  return FindTemplateInArea(window, tmpl, out, left, top, right, bottom);
}

bool ScreenAccess::FindResourceTemplateInBitmap(const CxImage& bitmap, int id, Point& out) {
  CxImage tmpl;
  if (!LoadTemplateBitmap(id, tmpl)) return false;
  return FindTemplate(bitmap, tmpl, out);
}

long ScreenAccess::CountColourInArea(WindowId window, Colour colour, int left, int top, int right, int bottom,
                                     int tolerance) {
  CxImage area;
  CaptureArea(window, left, top, right, bottom, area);
  return CountColour(area, colour, tolerance);
}

}  // namespace orvix
