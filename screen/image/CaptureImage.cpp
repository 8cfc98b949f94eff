#include "screen/image/CaptureImage.h"

#include <climits>
#include <cstdint>

namespace orvix {

bool CreateCaptureImage(const PixelArea& area, CxImage& out) {
  const long long width = static_cast<long long>(area.right) - area.left + 1;
  const long long height = static_cast<long long>(area.bottom) - area.top + 1;
  if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX) {
    out.Create(0, 0, 24);  // records the size error and leaves the image empty
    return false;
  }
  return out.Create(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 24);
}

}  // namespace orvix
