#include "ui/OwnWindowFinder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orvix {

namespace {

RgbQuad PixelAt(const CxImage& image, int x, int y) {
  const std::uint8_t* p = image.Row(static_cast<std::uint32_t>(y)) + static_cast<std::ptrdiff_t>(x) * (image.GetBpp() / 8);
  return RgbQuad{p[0], p[1], p[2], 0};
}

bool Near(const RgbQuad& a, const RgbQuad& b) {
  return std::abs(a.blue - b.blue) <= OwnWindowFinder::kTolerance &&
         std::abs(a.green - b.green) <= OwnWindowFinder::kTolerance &&
         std::abs(a.red - b.red) <= OwnWindowFinder::kTolerance;
}

// The screen pixel that shows the middle of window pixel `v` at `scale`.
int Scaled(int v, double scale) { return static_cast<int>(std::floor((v + 0.5) * scale)); }

}  // namespace

void OwnWindowFinder::SetShownSkin(const CxImage& shown) {
  samples_.clear();
  last_.reset();
  width_ = static_cast<int>(shown.GetWidth());
  height_ = static_cast<int>(shown.GetHeight());
  if (width_ < 8 || height_ < 8 || (shown.GetBpp() != 24 && shown.GetBpp() != 32)) return;
  // The frame along the top and left edges, and the bottom-right corner: the
  // skin's own, never covered by texts or the hint display. Points in the
  // middle of runs of one colour stand smoothing best; each edge gets some.
  auto add = [&](int x, int y) { samples_.push_back({x, y, PixelAt(shown, x, y)}); };
  for (int x = 2; x < width_ - 2; x += std::max(1, width_ / 24)) add(x, 2);
  for (int y = 4; y < height_ - 2; y += std::max(1, height_ / 16)) add(2, y);
  add(width_ - 3, height_ - 3);
  add(width_ / 2, height_ - 3);
}

bool OwnWindowFinder::MatchesAt(const CxImage& screen, double scale, int left, int top) const {
  const int w = static_cast<int>(screen.GetWidth());
  const int h = static_cast<int>(screen.GetHeight());
  for (const Sample& s : samples_) {
    const int x = left + Scaled(s.x, scale);
    const int y = top + Scaled(s.y, scale);
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    if (!Near(PixelAt(screen, x, y), s.colour)) return false;
  }
  return true;
}

std::optional<Point> OwnWindowFinder::Find(const CxImage& screen, double scale) {
  if (samples_.empty() || !screen.IsValid() || scale <= 0 || (screen.GetBpp() != 24 && screen.GetBpp() != 32))
    return std::nullopt;
  if (last_ && MatchesAt(screen, scale, last_->x, last_->y)) return last_;
  const Sample& first = samples_.front();
  const int dx = Scaled(first.x, scale);
  const int dy = Scaled(first.y, scale);
  const int w = static_cast<int>(screen.GetWidth());
  const int h = static_cast<int>(screen.GetHeight());
  const int bytes = static_cast<int>(screen.GetBpp() / 8);
  // A window partly off the screen's left or top edge is not found.
  for (int y = dy; y < h; ++y) {
    const std::uint8_t* row = screen.Row(static_cast<std::uint32_t>(y));
    for (int x = dx; x < w; ++x) {
      const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * bytes;
      if (!Near(RgbQuad{p[0], p[1], p[2], 0}, first.colour)) continue;
      if (MatchesAt(screen, scale, x - dx, y - dy)) {
        last_ = Point{x - dx, y - dy};
        return last_;
      }
    }
  }
  last_.reset();
  return std::nullopt;
}

}  // namespace orvix
