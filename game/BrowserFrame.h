// A browser-like window around the reference game: a tab strip, a toolbar with an
// address bar, and the game site's page with the game at an offset. Pictures are
// of the whole outer window, so window coordinates are picture coordinates.
#pragma once
#include <string>

#include "game/GameRenderer.h"
#include "platform/Types.h"
#include "screen/image/CxImage.h"

namespace orvix::refgame {

struct BrowserLook {
  std::string tabTitle = "Corvana - Slots - Games";
  std::string address = "https://games.example.com/games/corvana";
};

class BrowserFrame {
 public:
  // The page's top-left corner in window coordinates; the zoom scales the page
  // about this point.
  static constexpr Point kPageOrigin{1, 70};
  // The game canvas's top-left corner in page coordinates at 100 %.
  static constexpr Point kGameInPage{24, 40};
  // Chromium's preset zoom levels, as Ctrl+= and Ctrl+- step through them
  // (33 and 67 stand for 1/3 and 2/3, see DrawRatio.h).
  static constexpr int kZoomLevels[] = {25, 33, 50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};

  // Where the anchor lies in window coordinates at 100 %.
  static Point AnchorInWindow();
  // Draws the whole window picture of outer size width x height.
  static void Render(const GameView& view, const BrowserLook& look, int width, int height, int zoomPercent, CxImage& out);
  // The same on a display scaled to `scalePercent`: the browser's own parts at
  // the scale, the page at scale x zoom. A product of exactly 1 draws the page
  // as at 100 %; any other is resampled bilinearly. 100 is Render above.
  static void Render(const GameView& view, const BrowserLook& look, int width, int height, int zoomPercent,
                     int scalePercent, CxImage& out);
  // The page's top-left corner in window coordinates on a display of the scale.
  static Point PageOrigin(int scalePercent);
  // The game button under a window point at the zoom (and display scale): 0 spin,
  // 1 bet one, 2 bet max, 4 play again, -1 none.
  static int HitTest(const GameView& view, Point windowPoint, int zoomPercent, int scalePercent = 100);
  // The next zoom level up or down from `zoomPercent` (stays at the ends).
  static int ZoomStep(int zoomPercent, int direction);
};

}  // namespace orvix::refgame
