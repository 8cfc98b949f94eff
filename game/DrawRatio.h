// Exact ratios for the browser's drawing scale: the display scale times the
// page zoom. Chromium's 33 % and 67 % presets are 1/3 and 2/3, so that 150 %
// times 67 % is exactly 1 and the page is drawn as at 100 %.
#pragma once

namespace orvix::refgame {

struct DrawRatio {
  long num = 1;
  long den = 1;
  bool IsOne() const { return num == den; }
  friend bool operator==(const DrawRatio&, const DrawRatio&) = default;
};

// A zoom level in percent as the browser means it.
DrawRatio ZoomRatio(int zoomPercent);
// The display scale (percent) times the zoom (percent), reduced.
DrawRatio PageRatio(int scalePercent, int zoomPercent);
// `value` times the ratio, rounded half up (non-negative values).
int ScaleRounded(int value, DrawRatio ratio);

}  // namespace orvix::refgame
