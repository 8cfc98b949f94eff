// AutoPlay presses nothing before the game has drawn its answer to its last
// presses. The game takes a click, and draws what it did, a moment after the
// click; a busy browser or compositor shows its pictures later still, one after
// another. A step that reads the screen in that moment sees the picture the
// presses were chosen from, or one from between them (the bet one higher after
// the first of two bet-one presses), and would press again: a second spin, a
// spin at the wrong bet, or a play-again click that lands after the button has
// gone.
//
// The answer to presses that end in a spin (spin, or bet max) is a reading with
// the machine busy or the game over, or with other tokens or another win than
// the reading they were chosen on: only a spin changes those. The answer to a
// play-again press is a reading without play again. A list cut short after
// another press is answered by any new picture. The presses are allowed again
// after kRetryMs in any case, so that a click the game never took cannot stop
// play for good.
#pragma once
#include <cstdint>
#include <string>

namespace orvix {

// What one AutoPlay step read of the game.
struct GameReading {
  std::string state;          // the state string
  std::uint64_t picture = 0;  // GameScreen::PictureSignature
  int tokens = 0;
  int win = 0;
};

class GameAnswerRule {
 public:
  static constexpr std::uint32_t kRetryMs = 3000;

  // Forgets the last presses (AutoPlay starts).
  void Reset() { pressed_ = false; }
  // Whether presses may be made on this reading, taken at `now` (ms, wrapping).
  bool MayPress(const GameReading& reading, std::uint32_t now);
  // Presses ending with the button `lastPress` (ButtonIndex) were made on
  // `reading`, ending at `now`.
  void Pressed(const GameReading& reading, int lastPress, std::uint32_t now);
  // Whether `reading` shows the game's answer to the last presses.
  bool Answered(const GameReading& reading) const;

 private:
  bool pressed_ = false;
  GameReading pressedOn_;
  int lastPress_ = -1;
  std::uint32_t time_ = 0;
};

}  // namespace orvix
