// Which of the compositor's outputs a shared screen's stream shows, and how
// many of its pixels make one logical pixel (what a browser there draws its
// pages with). A stream brings only pixels; the outputs tell their modes,
// turns, whole-number scales (wl_output) and, where the compositor offers
// xdg-output, their places and sizes in logical coordinates, which also tell
// a fractional scale (KWin's wl_output scale is the next whole number up).
#pragma once
#include <optional>
#include <vector>

namespace orvix::portal {

struct OutputInfo {
  int modeWidth = 0;  // the current mode, in pixels, before the output's turn
  int modeHeight = 0;
  int transform = 0;  // wl_output's: 1, 3, 5 and 7 turn it a quarter
  int scale = 1;      // wl_output's whole-number scale
  // xdg-output's logical place and size (after the turn); unset when not told.
  std::optional<int> logicalX, logicalY, logicalWidth, logicalHeight;
};

// The output's pixels as a picture of it has them: its mode, turned.
int TurnedWidth(const OutputInfo& output);
int TurnedHeight(const OutputInfo& output);

// The output whose pixels are `pixelWidth` x `pixelHeight`, and, when the
// stream's logical place (`x`, `y`) is known and the outputs tell theirs,
// whose place it is; the only output when there is one. Nothing when none
// fits or several that fit disagree on their logical size or scale.
std::optional<OutputInfo> OutputOfStream(const std::vector<OutputInfo>& outputs, int pixelWidth, int pixelHeight,
                                         std::optional<int> x, std::optional<int> y);

// 96 times the output's pixels per logical pixel: from its logical width
// where told and not its pixels (a fractional scale), else its whole-number
// scale. A scale beyond 1/4 to 16 (no desktop offers one) counts as untold.
int OutputDpi(const OutputInfo& output);

// 96 times `pixels` per `logical` pixel; nothing for a ratio beyond 1/4 to 16.
std::optional<int> DpiOfSizes(long long pixels, long long logical);

}  // namespace orvix::portal
