// The state string: one search cycle, then the control probes, the bet's first
// digit and the play-again probe, all on the snapshot that cycle took.
#include "screen/GameScreen.h"
#include "screen/WindowHelpers.h"

namespace orvix {

std::string GameScreen::ReadState() {
  if (!FindGameArea()) return kNotLocatedState;
  if (lastState_.empty()) lastState_ = kNotLocatedState;
  // While the user holds the mouse button the game may be mid-click: repeat the last reading.
  if (IsPrimaryButtonDown(desktop_)) return lastState_;
  lastState_.clear();
  lastState_ += ReadSpinLit();
  lastState_ += ReadBetOneLit();
  lastState_ += ReadBetMaxLit();
  lastState_ += std::to_string(ReadBet()).front();
  lastState_ += ReadPlayAgain();
  return lastState_;
}

}  // namespace orvix
