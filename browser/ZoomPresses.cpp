#include "browser/ZoomPresses.h"

namespace orvix {

std::string ZoomKeysText(int zoomOutPresses, int zoomInPresses) {
  const int presses = zoomOutPresses > 0 ? zoomOutPresses : zoomInPresses;
  if (presses <= 0) return "Ctrl+0";
  const std::string key = zoomOutPresses > 0 ? "Ctrl+minus" : "Ctrl+plus";
  std::string text = "Ctrl+0, then " + key;
  if (presses == 1) {
    text += " once";
  } else {
    text += ' ';
    text += std::to_string(presses);
    text += " times";
  }
  return text;
}

std::optional<int> ZoomPressesAfterReset(BrowserFamily family, int dpi, const std::optional<ZoomLadder>& ladder,
                                         int defaultZoom) {
  if (defaultZoom == 1000)
    return ZoomOutPresses(family, dpi, ladder ? std::optional<ZoomStepList>(StepsBelowOne(*ladder)) : std::nullopt);
  if (!ladder) return std::nullopt;
  return ZoomPressesFrom(family, dpi, *ladder, defaultZoom);
}

}  // namespace orvix
