// libFuzzer target: what the compositor and the portal tell of the shared
// screen, as numbers from outside (each output's mode, turn, scale and
// xdg-output place and size; the stream's pixels, place and Start's size;
// the desktop), through the choice of the output, its dpi, the pointer's
// space, a target's position and the part of the screen it reaches. Every
// answer must stay in range whatever the numbers. Built and run by
// tools/fuzz.sh under AddressSanitizer and UndefinedBehaviorSanitizer.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/portal/PointerSpace.h"
#include "platform/portal/StreamOutput.h"

namespace {

using orvix::portal::Compositor;
using orvix::portal::OutputInfo;

// The input as a stream of 32-bit numbers, zeros once it runs out.
class Numbers {
 public:
  Numbers(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::int32_t Next() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | (at_ < size_ ? data_[at_++] : 0);
    return static_cast<std::int32_t>(value);
  }
  std::optional<int> Maybe() {
    const std::int32_t value = Next();
    if ((value & 1) == 0) return std::nullopt;
    return Next();
  }
  bool Left() const { return at_ < size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Numbers in(data, size);
  const int outputCount = static_cast<int>(static_cast<std::uint32_t>(in.Next()) % 5);
  std::vector<OutputInfo> outputs;
  for (int i = 0; i < outputCount; ++i) {
    OutputInfo o;
    o.modeWidth = in.Next();
    o.modeHeight = in.Next();
    o.transform = in.Next();
    o.scale = in.Next();
    o.logicalX = in.Maybe();
    o.logicalY = in.Maybe();
    o.logicalWidth = in.Maybe();
    o.logicalHeight = in.Maybe();
    outputs.push_back(o);
  }
  const int pixelWidth = in.Next(), pixelHeight = in.Next();
  const std::optional<int> x = in.Maybe(), y = in.Maybe();
  const std::optional<int> portalWidth = in.Maybe(), portalHeight = in.Maybe();
  const Compositor compositor = static_cast<Compositor>(static_cast<std::uint32_t>(in.Next()) % 3);
  const orvix::Point target{in.Next(), in.Next()};

  const std::optional<OutputInfo> output = orvix::portal::OutputOfStream(outputs, pixelWidth, pixelHeight, x, y);
  if (output) {
    const int dpi = orvix::portal::OutputDpi(*output);
    if (dpi < 24 || dpi > 96 * 16) std::abort();
  }
  const orvix::portal::PointerSpace space = orvix::portal::ChoosePointerSpace(
      compositor, pixelWidth, pixelHeight, portalWidth, portalHeight, output ? output->logicalWidth : std::nullopt,
      output ? output->logicalHeight : std::nullopt);
  if (const std::optional<orvix::portal::PortalPosition> sent = space.PositionOf(target)) {
    // Only a pixel of the picture is sent, within the positions' span and below the portal's bound.
    if (target.x < 0 || target.y < 0 || target.x >= pixelWidth || target.y >= pixelHeight) std::abort();
    if (!std::isfinite(sent->x) || !std::isfinite(sent->y) || sent->x < 0 || sent->y < 0) std::abort();
    if (sent->x >= space.positionWidth || sent->y >= space.positionHeight) std::abort();
    if ((space.limitWidth && sent->x >= *space.limitWidth) || (space.limitHeight && sent->y >= *space.limitHeight))
      std::abort();
  }
  const int reachableWidth = space.ReachableWidth(), reachableHeight = space.ReachableHeight();
  if (pixelWidth > 0 && (reachableWidth < 0 || reachableWidth > pixelWidth)) std::abort();
  if (pixelHeight > 0 && (reachableHeight < 0 || reachableHeight > pixelHeight)) std::abort();
  return 0;
}
