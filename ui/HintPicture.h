// What the hint display shows: the sprites for a state string and the marker
// over the next press, which one paint shows and then forgets.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace orvix {

// Sprite slots of the hint display and their bitmap ids (0 = none).
enum HintSprite : int {
  kSpriteMarker = 0,
  kSpriteBetOneLit = 1,
  kSpriteBetMaxLit = 2,
  kSpriteLeverGold = 3,
  kSpritePlay = 4,
  kSpriteBetOneGrey = 5,
  kSpriteBetMaxGrey = 6,
  kSpriteLeverGrey = 7,
  kSpriteNone = 8,
  kSpriteCount = 9,
};
constexpr std::array<int, kSpriteCount> kSpriteBitmapIds{158, 184, 185, 183, 195, 188, 187, 186, 0};

// Where the display's background starts in the skin.
constexpr Point kHintBackgroundOrigin{11, 11};
// The marker is drawn this many pixels above its button's sprite point.
constexpr int kMarkerLift = 12;

struct SpriteDraw {
  int sprite = kSpriteNone;
  Point at;
  friend bool operator==(const SpriteDraw&, const SpriteDraw&) = default;
};

// The sprite point of a button index (0 spin ... 4 play again); (-1, -1)
// for index 3 and every index without a sprite.
Point SpritePoint(int buttonIndex);

// The game's sprites for a state string, in drawing order. The not-located
// string (250 characters) shows nothing; a character beyond the string's end
// counts as not 'X'.
std::vector<SpriteDraw> SpritesForState(const std::string& state);

class HintPicture {
 public:
  HintPicture();

  void SetState(const std::string& state) { state_ = state; }
  const std::string& State() const { return state_; }
  // Marks the first press of the list; an empty list leaves the marker as it is.
  void MarkNextPress(const std::vector<int>& presses);
  Point PendingMarker() const { return marker_; }

  // Everything one paint draws over the background. A pending marker is drawn
  // by this paint only, once a reading is shown.
  std::vector<SpriteDraw> Paint();

 private:
  std::string state_;
  Point marker_{-1, -1};
};

}  // namespace orvix
