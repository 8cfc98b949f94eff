// Button indices shared by the reader, the engine, the click sequence and the hint display.
#pragma once

namespace orvix {

enum ButtonIndex : int {
  kButtonSpin = 0,
  kButtonBetOne = 1,
  kButtonBetMax = 2,
  kButtonNone = 3,
  kButtonPlayAgain = 4,
  kButtonCount = 5,
};

}  // namespace orvix
