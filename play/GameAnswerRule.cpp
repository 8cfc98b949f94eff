#include "play/GameAnswerRule.h"

#include "play/ButtonIndex.h"

namespace orvix {

namespace {

bool Lit(const std::string& state, std::size_t position) { return position < state.size() && state[position] == 'X'; }

bool Ready(const std::string& state) { return Lit(state, 0) && Lit(state, 1) && Lit(state, 2); }

// A reading of the machine, not the string of a game that was not found.
bool OfTheMachine(const std::string& state) { return state.size() >= 5 && state[3] >= '0' && state[3] <= '9'; }

}  // namespace

bool GameAnswerRule::Answered(const GameReading& reading) const {
  if (reading.picture == pressedOn_.picture) return false;
  if (lastPress_ != kButtonSpin && lastPress_ != kButtonBetMax && lastPress_ != kButtonPlayAgain) return true;
  if (!OfTheMachine(reading.state)) return false;
  switch (lastPress_) {
    case kButtonSpin:
    case kButtonBetMax:
      return !Ready(reading.state) || Lit(reading.state, 4) || reading.tokens != pressedOn_.tokens ||
             reading.win != pressedOn_.win;
    default:  // play again
      return !Lit(reading.state, 4);
  }
}

bool GameAnswerRule::MayPress(const GameReading& reading, std::uint32_t now) {
  if (!pressed_) return true;
  // Once the game has answered, the last presses are behind it, even should a
  // later picture look like the one they were made on.
  if (Answered(reading) || now - time_ >= kRetryMs) {
    pressed_ = false;
    return true;
  }
  return false;
}

void GameAnswerRule::Pressed(const GameReading& reading, int lastPress, std::uint32_t now) {
  pressed_ = true;
  pressedOn_ = reading;
  lastPress_ = lastPress;
  time_ = now;
}

}  // namespace orvix
