// AutoPlay presses nothing on a game picture that has not changed since its last
// presses were made. The game takes a click, and draws what it did, a moment
// after the click: a step that reads the screen in that moment sees the picture
// the presses were chosen from, and would make them again (a second spin, or a
// play-again click that lands after the button has gone). The presses are
// allowed again once the picture has changed, or after kRetryMs, so that a
// click the game never took cannot stop play for good.
#pragma once
#include <cstdint>

namespace orvix {

class UnchangedPictureRule {
 public:
  static constexpr std::uint32_t kRetryMs = 3000;

  // Forgets the last presses (AutoPlay starts).
  void Reset() { pressed_ = false; }
  // Whether presses may be made on the picture with this signature, read at `now` (ms, wrapping).
  bool MayPress(std::uint64_t picture, std::uint32_t now);
  // Presses were made on the picture with this signature, ending at `now`.
  void Pressed(std::uint64_t picture, std::uint32_t now);

 private:
  bool pressed_ = false;
  std::uint64_t picture_ = 0;
  std::uint32_t time_ = 0;
};

}  // namespace orvix
