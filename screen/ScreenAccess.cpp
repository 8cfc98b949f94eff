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
    WindowRect rect;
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
  return desktop_.CaptureScreen(PixelArea{static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)}, out);
}

namespace {
bool Intersect(const PixelArea& a, const PixelArea& b, PixelArea& out) {
  out = PixelArea{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return out.left <= out.right && out.top <= out.bottom;
}
bool Contains(const PixelArea& outer, const PixelArea& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}
}  // namespace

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
  const PixelArea wanted{left, top, right, bottom};
  PixelArea inWindow;
  if (haveSnapshotArea_ && Intersect(wanted, windowArea_, inWindow) && !Contains(snapshotArea_, inWindow)) {
    ++missedReads_;
    lastMissedRead_ = wanted;
  }
  if (!snapshot_.IsValid()) return true;
  // Window coordinates to the snapshot's own.
  const long long originX = snapshotArea_.left, originY = snapshotArea_.top;
  const long long snapW = snapshot_.GetWidth(), snapH = snapshot_.GetHeight();
  const long long x0 = std::max<long long>(left, originX), x1 = std::min<long long>(right, originX + snapW - 1);
  const long long y0 = std::max<long long>(top, originY), y1 = std::min<long long>(bottom, originY + snapH - 1);
  for (long long wy = y0; wy <= y1; ++wy) {
    std::uint8_t* dst = out.Row(static_cast<std::uint32_t>(wy - top));
    const long long sy = wy - originY;
    if (snapshot_.GetBpp() == 24) {
      const std::uint8_t* src = snapshot_.Row(static_cast<std::uint32_t>(sy));
      if (x0 <= x1)
        std::memcpy(dst + 3 * (x0 - left), src + 3 * (x0 - originX), static_cast<std::size_t>(3 * (x1 - x0 + 1)));
    } else {
      for (long long wx = x0; wx <= x1; ++wx) {
        const RgbQuad c = snapshot_.GetPixelColor(wx - originX, snapH - 1 - sy);
        std::uint8_t* d = dst + 3 * (wx - left);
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

bool ScreenAccess::RefreshWindowSnapshot(WindowId gameWindow) {
  const bool whole = wholeWindow_;
  wholeWindow_ = true;
  const bool taken = RefreshWindowSnapshot(gameWindow, PixelArea{});
  wholeWindow_ = whole;
  return taken;
}

bool ScreenAccess::RefreshWindowSnapshot(WindowId gameWindow, const PixelArea& readable) {
  WindowRect rect;
  const bool haveRect = desktop_.GetWindowRect(gameWindow, rect);
  ReleaseSnapshot();
  if (!haveRect) return false;
  // The rectangle taken inclusively: one pixel wider and higher than the window,
  // with pixel (0, 0) at the window's top-left corner.
  const long long width = static_cast<long long>(rect.right) - rect.left;
  const long long height = static_cast<long long>(rect.bottom) - rect.top;
  if (width < 0 || height < 0 || width > INT32_MAX || height > INT32_MAX) return false;
  windowArea_ = TakenInclusively(WindowRect{0, 0, static_cast<int>(width), static_cast<int>(height)});
  haveSnapshotArea_ = true;
  PixelArea part = windowArea_;
  if (!wholeWindow_ && !Intersect(readable, windowArea_, part)) {
    snapshotArea_ = PixelArea{0, 0, -1, -1};  // nothing of the window is readable
    return true;
  }
  snapshotArea_ = part;
  if (!desktop_.CaptureScreen(PixelArea{rect.left + part.left, rect.top + part.top, rect.left + part.right,
                                        rect.top + part.bottom},
                              snapshot_)) {
    // A failed copy may still leave a whole picture behind: drop it.
    ReleaseSnapshot();
    return false;
  }
  return true;
}

void ScreenAccess::ReleaseSnapshot() {
  snapshot_.Destroy();
  haveSnapshotArea_ = false;
  snapshotArea_ = windowArea_ = PixelArea{};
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
  const CxImage* tmpl = templates_.Get(id);
  if (!tmpl) return false;
  return FindTemplateInArea(window, *tmpl, out, left, top, right, bottom);
}

bool ScreenAccess::FindResourceTemplateInBitmap(const CxImage& bitmap, int id, Point& out) {
  const CxImage* tmpl = templates_.Get(id);
  if (!tmpl) return false;
  return FindTemplate(bitmap, *tmpl, out);
}

long ScreenAccess::CountColourInArea(WindowId window, Colour colour, int left, int top, int right, int bottom,
                                     int tolerance) {
  CxImage area;
  CaptureArea(window, left, top, right, bottom, area);
  return CountColour(area, colour, tolerance);
}

}  // namespace orvix
