// Finds this program's own window in a picture of the whole screen, by the
// skin it shows: on a desktop that names no windows (Wayland), the game search
// sees the screen as one picture, and the window's pixels must never be taken
// for the game's. The window's skin is looked for at the screen's scale, at a
// handful of points whose colours the window itself decides (its frame), with
// a small tolerance for the desktop's colour conversions and smoothing.
#pragma once
#include <optional>
#include <vector>

#include "platform/Types.h"
#include "screen/image/CxImage.h"

namespace orvix {

class OwnWindowFinder {
 public:
  // `shown`: the skin as the window shows it now, one pixel per window pixel
  // (24 bits, top row first as in Row()).
  void SetShownSkin(const CxImage& shown);
  // Where the shown skin's top-left corner is in `screen` (a capture whose
  // pixel (0, 0) is the screen's), at `scale` screen pixels per window pixel;
  // none when it is not there. The last place found is tried first.
  std::optional<Point> Find(const CxImage& screen, double scale);

  // Per channel.
  static constexpr int kTolerance = 24;

 private:
  struct Sample {
    int x;
    int y;
    RgbQuad colour;
  };
  bool MatchesAt(const CxImage& screen, double scale, int left, int top) const;

  std::vector<Sample> samples_;
  int width_ = 0;
  int height_ = 0;
  std::optional<Point> last_;
};

}  // namespace orvix
