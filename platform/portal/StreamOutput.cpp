#include "platform/portal/StreamOutput.h"

#include <cmath>

namespace orvix::portal {

namespace {

constexpr int kDefaultDpi = 96;

// Transforms 1 and 3 (90 and 270 degrees) and their flipped forms 5 and 7.
bool QuarterTurned(const OutputInfo& output) { return (output.transform & 1) != 0; }

bool SameLogical(const OutputInfo& a, const OutputInfo& b) {
  return a.logicalWidth == b.logicalWidth && a.logicalHeight == b.logicalHeight && a.scale == b.scale;
}

}  // namespace

int TurnedWidth(const OutputInfo& output) { return QuarterTurned(output) ? output.modeHeight : output.modeWidth; }
int TurnedHeight(const OutputInfo& output) { return QuarterTurned(output) ? output.modeWidth : output.modeHeight; }

std::optional<OutputInfo> OutputOfStream(const std::vector<OutputInfo>& outputs, int pixelWidth, int pixelHeight,
                                         std::optional<int> x, std::optional<int> y) {
  std::vector<OutputInfo> fitting;
  for (const OutputInfo& output : outputs)
    if (TurnedWidth(output) == pixelWidth && TurnedHeight(output) == pixelHeight) fitting.push_back(output);
  if (fitting.size() > 1 && x && y) {
    // Two monitors of one size: the stream's place tells them apart.
    std::vector<OutputInfo> placed;
    for (const OutputInfo& output : fitting)
      if (output.logicalX == x && output.logicalY == y) placed.push_back(output);
    if (!placed.empty()) fitting = placed;
  }
  if (fitting.empty()) {
    if (outputs.size() == 1) return outputs.front();
    return std::nullopt;
  }
  for (const OutputInfo& output : fitting)
    if (!SameLogical(output, fitting.front())) return std::nullopt;
  return fitting.front();
}

std::optional<int> DpiOfSizes(long long pixels, long long logical) {
  constexpr long long kMostScale = 16;
  if (pixels <= 0 || logical <= 0 || pixels > logical * kMostScale || logical > pixels * 4) return std::nullopt;
  return static_cast<int>(std::lround(static_cast<double>(kDefaultDpi) * pixels / logical));
}

int OutputDpi(const OutputInfo& output) {
  constexpr int kMostWholeScale = 16;
  const int pixels = TurnedWidth(output);
  // A logical size of the output's pixels is no news: in GNOME's default
  // layout monitors are laid out in their own pixels whatever their scale.
  if (output.logicalWidth && *output.logicalWidth != pixels)
    if (const std::optional<int> dpi = DpiOfSizes(pixels, *output.logicalWidth)) return *dpi;
  return output.scale >= 1 && output.scale <= kMostWholeScale ? kDefaultDpi * output.scale : kDefaultDpi;
}

}  // namespace orvix::portal
