// The three control probes: a control is lit when its lit-look template is
// found in its area of the window snapshot.
#include "screen/GameScreen.h"
#include "play/ReaderLayout.h"
#include "res/resource.h"

namespace orvix {

char GameScreen::ReadControl(const PixelArea& area, int firstTemplate, int secondTemplate) {
  Point found;
  if (screen_.FindResourceTemplate(gameWindow, firstTemplate, found, area.left, area.top, area.right, area.bottom))
    return 'X';
  if (secondTemplate &&
      screen_.FindResourceTemplate(gameWindow, secondTemplate, found, area.left, area.top, area.right, area.bottom))
    return 'X';
  return '.';
}

char GameScreen::ReadSpinLit() { return ReadControl(SpinProbeArea({anchorX, anchorY}), IDB_PROBE_SPIN, 0); }

char GameScreen::ReadBetOneLit() {
  return ReadControl(BetOneProbeArea({anchorX, anchorY}), IDB_PROBE_BETONE_1, IDB_PROBE_BETONE_2);
}

char GameScreen::ReadBetMaxLit() {
  return ReadControl(BetMaxProbeArea({anchorX, anchorY}), IDB_PROBE_BETMAX_1, IDB_PROBE_BETMAX_2);
}

}  // namespace orvix
