#include "platform/x11/AbsolutePointer.h"

#include <algorithm>
#include <cmath>

namespace orvix::x11 {

int PixelOfNormalised(long long normalised, int first, int size) {
  if (size < 2) return first;
  const double clamped = std::clamp(static_cast<double>(normalised), 0.0, 65535.0);
  return first + static_cast<int>(std::lround(clamped * (size - 1) / 65535.0));
}

}  // namespace orvix::x11
