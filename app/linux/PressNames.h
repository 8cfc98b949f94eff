// The game's buttons as a person names them, and where a press acts.
#pragma once
#include <string>

#include "platform/Types.h"
#include "play/Engine.h"
#include "screen/GameScreen.h"

namespace orvix::linuxapp {

// "spin", "bet one", "bet max", "play again"; "button N" for any other index.
std::string ButtonName(int index);
// "bet one, bet one, spin".
std::string PressListText(const PressList& presses);
// "bet one at (533, 555) in the game window, (573, 585) on the screen".
std::string DescribePress(GameScreen& game, int index);
// The button whose point is nearest to a screen point, within a few pixels
// (a click's point goes through the input's normalised coordinates); -1 none.
int ButtonAtScreenPoint(GameScreen& game, Point screenPoint);

}  // namespace orvix::linuxapp
