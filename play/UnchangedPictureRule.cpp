#include "play/UnchangedPictureRule.h"

namespace orvix {

bool UnchangedPictureRule::MayPress(std::uint64_t picture, std::uint32_t now) {
  if (!pressed_) return true;
  // Once the game has drawn anything new, the last presses are behind it, even
  // should the picture come back to the same one later.
  if (picture != picture_ || now - time_ >= kRetryMs) {
    pressed_ = false;
    return true;
  }
  return false;
}

void UnchangedPictureRule::Pressed(std::uint64_t picture, std::uint32_t now) {
  pressed_ = true;
  picture_ = picture;
  time_ = now;
}

}  // namespace orvix
