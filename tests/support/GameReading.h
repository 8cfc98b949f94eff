// Everything a monitor cycle reads from a GameScreen, taken in one go, so that
// two ways of reading the same game can be compared field by field.
#pragma once
#include <string>

#include "screen/GameScreen.h"

namespace orvix::testing {

struct Reading {
  std::string state;
  Point anchor;
  int bet = 0, win = 0, tokens = 0;
  Point buttons[5];
  int region = 0;
  bool leftThird = false;
};

// The numbers and button points only once the game is located.
inline Reading Read(GameScreen& game) {
  Reading r;
  r.state = game.ReadState();
  r.anchor = Point{game.anchorX, game.anchorY};
  r.region = game.Locator().regionCounter;
  r.leftThird = game.IsLeftThird();
  if (game.IsLocated()) {
    r.bet = game.ReadBet();
    r.win = game.ReadWin();
    r.tokens = game.ReadTokens();
    for (int i = 0; i < 5; ++i) r.buttons[i] = game.buttonPoints[i];
  }
  return r;
}

}  // namespace orvix::testing
