// The play-again button: its own template where the game normally shows it, or
// else the game's anchor element in its play-again position, checked like a
// primary anchor find; then the button is clicked to the right of that element.
#include "play/ButtonIndex.h"
#include "screen/GameScreen.h"
#include "play/ReaderLayout.h"
#include "res/resource.h"
#include "screen/MatchTolerance.h"

namespace orvix {

namespace {
constexpr int kPlayAgainAnchorTolerance = 35;
}  // namespace

char GameScreen::ReadPlayAgain() {
  // The button's own template is searched at the tolerance the search cycle left;
  // however the reading ends, the tolerance is 0 afterwards.
  MatchToleranceScope tolerance(GetMatchTolerance(), 0);
  const Point anchor{anchorX, anchorY};
  Point found;
  const PixelArea probe = PlayAgainProbeArea(anchor);
  if (screen_.FindResourceTemplate(gameWindow, IDB_PROBE_PLAYAGAIN, found, probe.left, probe.top, probe.right,
                                   probe.bottom))
    return 'X';

  tolerance.Set(kPlayAgainAnchorTolerance);
  const PixelArea area = PlayAgainAnchorArea(anchor);
  bool seen = false;
  for (int id : {IDB_ANCHOR_PRIMARY_1, IDB_ANCHOR_PRIMARY_2, IDB_ANCHOR_PRIMARY_3}) {
    if (screen_.FindResourceTemplate(gameWindow, id, found, area.left, area.top, area.right, area.bottom)) {
      seen = true;
      break;
    }
  }
  if (!seen || !ConfirmPrimary(found)) return '.';
  buttonPoints[kButtonPlayAgain] = PlayAgainPointFromAnchorFind(found);
  return 'X';
}

}  // namespace orvix
