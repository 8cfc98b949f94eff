#include "app/linux/PressNames.h"

#include <algorithm>
#include <cstdlib>

#include "play/ButtonIndex.h"
#include "screen/WindowHelpers.h"

namespace orvix::linuxapp {

namespace {
constexpr int kPressedButtons[] = {kButtonSpin, kButtonBetOne, kButtonBetMax, kButtonPlayAgain};
// Farther than this from every button point, a click is not taken for a press of one.
constexpr int kNearestPixels = 4;

// Appended piece by piece: GCC 12 warns wrongly about "(" + std::to_string(...).
std::string PointText(Point p) {
  std::string text = "(";
  text += std::to_string(p.x);
  text += ", ";
  text += std::to_string(p.y);
  text += ')';
  return text;
}
}  // namespace

std::string ButtonName(int index) {
  switch (index) {
    case kButtonSpin: return "spin";
    case kButtonBetOne: return "bet one";
    case kButtonBetMax: return "bet max";
    case kButtonPlayAgain: return "play again";
    default: return "button " + std::to_string(index);
  }
}

std::string PressListText(const PressList& presses) {
  std::string text;
  for (int press : presses) text += (text.empty() ? "" : ", ") + ButtonName(press);
  return text;
}

std::string DescribePress(GameScreen& game, int index) {
  if (index < 0 || index >= kButtonCount) return ButtonName(index);
  const Point inWindow = game.buttonPoints[index];
  const Point onScreen = WindowPointToScreen(game.GetDesktop(), game.gameWindow, inWindow.x, inWindow.y);
  return ButtonName(index) + " at " + PointText(inWindow) + " in the game window, " + PointText(onScreen) +
         " on the screen";
}

int ButtonAtScreenPoint(GameScreen& game, Point screenPoint) {
  int nearest = -1;
  int nearestDistance = kNearestPixels + 1;
  for (int index : kPressedButtons) {
    const Point p = game.buttonPoints[index];
    const Point onScreen = WindowPointToScreen(game.GetDesktop(), game.gameWindow, p.x, p.y);
    const int distance = std::max(std::abs(onScreen.x - screenPoint.x), std::abs(onScreen.y - screenPoint.y));
    if (distance < nearestDistance) {
      nearest = index;
      nearestDistance = distance;
    }
  }
  return nearest;
}

}  // namespace orvix::linuxapp
