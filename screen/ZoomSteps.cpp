#include "screen/ZoomSteps.h"

#include "platform/Desktop.h"

namespace orvix {

namespace {

struct Step {
  BrowserFamily family;
  int scalePercent;
  int presses;
};

// Chromium's preset zooms below 100 % are 90, 80, 75, 2/3, 50, 1/3 and 25 %;
// Firefox's default ones 90, 80, 67, 50 and 30 %, and it rounds the product to
// whole app units (60 per CSS pixel), so 150 % x 67 % comes out as exactly 1.
// Internet Explorer and the old Edge frame get no presses.
constexpr Step kSteps[] = {
    {BrowserFamily::Chromium, 125, 2},  // 80 %
    {BrowserFamily::Chromium, 150, 4},  // 2/3
    {BrowserFamily::Chromium, 200, 5},  // 50 %
    {BrowserFamily::Chromium, 300, 6},  // 1/3
    {BrowserFamily::Firefox, 125, 2},   // 80 %
    {BrowserFamily::Firefox, 150, 3},   // 67 %
    {BrowserFamily::Firefox, 200, 4},   // 50 %
};

}  // namespace

int ScalePercentOfDpi(int dpi) { return (dpi * 100 + kDefaultDpi / 2) / kDefaultDpi; }

std::optional<int> ZoomOutPresses(BrowserFamily family, int dpi) {
  if (dpi == kDefaultDpi) return 0;
  for (const Step& step : kSteps)
    // Exact scales only: 119 dpi is not 125 %.
    if (step.family == family && dpi * 100 == step.scalePercent * kDefaultDpi) return step.presses;
  return std::nullopt;
}

std::string ZoomAdvice(BrowserFamily family, int dpi) {
  if (family == BrowserFamily::None || ZoomOutPresses(family, dpi)) return {};
  return "The game's monitor is scaled to " + std::to_string(ScalePercentOfDpi(dpi)) +
         " %, where no browser zoom shows the game at its own size. Set the display scaling of that monitor to "
         "100, 125, 150 or 200 %, or start Chrome or Edge with --force-device-scale-factor=1.";
}

}  // namespace orvix
