#include "ui/HintPicture.h"

#include "play/ButtonIndex.h"
#include "screen/GameScreen.h"

namespace orvix {

namespace {
constexpr Point kNoPoint{-1, -1};

bool IsLit(const std::string& state, std::size_t index) { return index < state.size() && state[index] == 'X'; }
}  // namespace

Point SpritePoint(int buttonIndex) {
  switch (buttonIndex) {
    case kButtonSpin: return {129, 80};
    case kButtonBetOne: return {25, 72};
    case kButtonBetMax: return {25, 110};
    case kButtonPlayAgain: return {60, 72};
    default: return kNoPoint;
  }
}

std::vector<SpriteDraw> SpritesForState(const std::string& state) {
  if (state.size() == kNotLocatedState.size()) return {};
  if (IsLit(state, 4)) return {{kSpritePlay, SpritePoint(kButtonPlayAgain)}};
  if (IsLit(state, 1) && IsLit(state, 2))
    return {{kSpriteLeverGold, SpritePoint(kButtonSpin)},
            {kSpriteBetOneLit, SpritePoint(kButtonBetOne)},
            {kSpriteBetMaxLit, SpritePoint(kButtonBetMax)}};
  return {{kSpriteLeverGrey, SpritePoint(kButtonSpin)},
          {kSpriteBetOneGrey, SpritePoint(kButtonBetOne)},
          {kSpriteBetMaxGrey, SpritePoint(kButtonBetMax)}};
}

HintPicture::HintPicture() : state_(kNotLocatedState) {}

void HintPicture::MarkNextPress(const std::vector<int>& presses) {
  if (!presses.empty()) marker_ = SpritePoint(presses.front());
}

std::vector<SpriteDraw> HintPicture::Paint() {
  if (state_.size() == kNotLocatedState.size()) return {};  // the marker stays pending
  std::vector<SpriteDraw> draws = SpritesForState(state_);
  if (marker_.x >= 0 && marker_.y >= 0) {
    draws.push_back({kSpriteMarker, {marker_.x, marker_.y - kMarkerLift}});
    marker_ = kNoPoint;
  }
  return draws;
}

}  // namespace orvix
