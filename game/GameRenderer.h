// Draws one frame of the reference game: the machine on its canvas, laid out
// around the anchor as GameLayout gives it, at 100 % or at another zoom.
#pragma once
#include <array>
#include <cstdint>

#include "game/GameModel.h"
#include "screen/image/CxImage.h"

namespace orvix::refgame {

enum class LampLook { Normal, Spinning, Win };

// Everything the picture shows; built from a model, or by hand in tests.
struct GameView {
  int tokens = 100;
  int bet = 1;
  int lastWin = 0;
  bool spinning = false;
  bool playAgainShown = false;
  PlayAgainWay playAgainWay = PlayAgainWay::InGameButton;  // InGameButton or LampPanel
  std::array<int, 3> stops{0, 1, 2};
  std::array<int, 3> reelShift{0, 0, 0};  // pixels the strips have turned while spinning
  int lampShift = 0;                      // levels added to the lamp's channels (GameModel::Config)
  std::array<bool, 3> litAtTopBet{true, true, true};  // GameModel::Config

  bool ControlsLit() const { return !spinning && !playAgainShown; }
  // As GameModel::ControlLit: 0 spin, 1 bet one, 2 bet max.
  bool ControlLit(int control) const {
    return ControlsLit() && control >= 0 && control <= 2 && (bet != 5 || litAtTopBet[static_cast<std::size_t>(control)]);
  }
  LampLook Lamp() const;
};

GameView ViewOf(const GameModel& model, std::uint32_t nowMs);

// The canvas (layout::kCanvasWidth x kCanvasHeight) at 100 %.
void RenderGame(const GameView& view, CxImage& out);
// The canvas scaled to `zoomPercent` as a browser would (nearest pixel).
void RenderGame(const GameModel& model, std::uint32_t nowMs, int zoomPercent, CxImage& out);
// Nearest-pixel scaling of a whole picture.
void ScalePicture(const CxImage& source, int zoomPercent, CxImage& out);

// The button of the game under a canvas point at 100 % (anchor-relative point),
// for what the view shows: 0 spin, 1 bet one, 2 bet max, 4 play again, -1 none.
int GameButtonAt(const GameView& view, int anchorX, int anchorY);

}  // namespace orvix::refgame
