#include "game/Bilinear.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace orvix::refgame {

namespace {

constexpr int kFractionBits = 8;
constexpr int kOne = 1 << kFractionBits;

// Source positions of the output pixel centres in 1/256 pixels, held to the picture.
std::vector<long long> SamplePositions(int count, int sourceCount, DrawRatio ratio) {
  std::vector<long long> positions(count);
  const long long last = static_cast<long long>(sourceCount - 1) * kOne;
  for (int i = 0; i < count; ++i) {
    const long long p = (static_cast<long long>(2 * i + 1) * ratio.den * kOne) / (2 * ratio.num) - kOne / 2;
    positions[i] = std::clamp<long long>(p, 0, last);
  }
  return positions;
}

}  // namespace

void ResampleBilinear(const CxImage& source, DrawRatio ratio, int width, int height, CxImage& out) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  out.Create(width, height, 24);
  const int sw = static_cast<int>(source.GetWidth());
  const int sh = static_cast<int>(source.GetHeight());
  if (sw == 0 || sh == 0 || ratio.num <= 0 || ratio.den <= 0) return;
  const std::vector<long long> xs = SamplePositions(width, sw, ratio);
  const std::vector<long long> ys = SamplePositions(height, sh, ratio);
  for (int y = 0; y < height; ++y) {
    const int y0 = static_cast<int>(ys[y] >> kFractionBits);
    const int y1 = std::min(sh - 1, y0 + 1);
    const int fy = static_cast<int>(ys[y] & (kOne - 1));
    const std::uint8_t* top = source.Row(y0);
    const std::uint8_t* bottom = source.Row(y1);
    std::uint8_t* dst = out.Row(y);
    for (int x = 0; x < width; ++x) {
      const int x0 = static_cast<int>(xs[x] >> kFractionBits);
      const int x1 = std::min(sw - 1, x0 + 1);
      const int fx = static_cast<int>(xs[x] & (kOne - 1));
      for (int c = 0; c < 3; ++c) {
        const int upper = top[3 * x0 + c] * (kOne - fx) + top[3 * x1 + c] * fx;
        const int lower = bottom[3 * x0 + c] * (kOne - fx) + bottom[3 * x1 + c] * fx;
        const int v = (upper * (kOne - fy) + lower * fy + (kOne * kOne / 2)) >> (2 * kFractionBits);
        dst[3 * x + c] = static_cast<std::uint8_t>(v);
      }
    }
  }
}

}  // namespace orvix::refgame
