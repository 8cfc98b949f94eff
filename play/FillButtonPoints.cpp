#include "play/ButtonIndex.h"
#include "screen/GameScreen.h"
#include "play/ReaderLayout.h"

namespace orvix {

// Index 3 is no button and keeps whatever it holds.
void GameScreen::FillButtonPoints() {
  const Point anchor{anchorX, anchorY};
  buttonPoints[kButtonSpin] = SpinButtonPoint(anchor);
  buttonPoints[kButtonBetOne] = BetOneButtonPoint(anchor);
  buttonPoints[kButtonBetMax] = BetMaxButtonPoint(anchor);
  buttonPoints[kButtonPlayAgain] = PlayAgainButtonPoint(anchor);
}

}  // namespace orvix
