#include "game/DrawRatio.h"

#include <numeric>

namespace orvix::refgame {

namespace {
DrawRatio Reduced(long num, long den) {
  const long g = std::gcd(num, den);
  return g ? DrawRatio{num / g, den / g} : DrawRatio{};
}
}  // namespace

DrawRatio ZoomRatio(int zoomPercent) {
  if (zoomPercent == 33) return {1, 3};
  if (zoomPercent == 67) return {2, 3};
  return Reduced(zoomPercent, 100);
}

DrawRatio PageRatio(int scalePercent, int zoomPercent) {
  const DrawRatio zoom = ZoomRatio(zoomPercent);
  return Reduced(static_cast<long>(scalePercent) * zoom.num, 100L * zoom.den);
}

int ScaleRounded(int value, DrawRatio ratio) {
  return static_cast<int>((2 * static_cast<long long>(value) * ratio.num + ratio.den) / (2 * ratio.den));
}

}  // namespace orvix::refgame
