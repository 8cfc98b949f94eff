// The reference game as a web page plays it: the game host's session and
// renderer, with the page's canvas showing the game's own picture (the canvas
// at 100 %) and clicks arriving in canvas pixels. The page's script fetches the
// frames as RGBA rows and the log lines to send; nothing here knows a browser.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/BrowserGameSession.h"
#include "platform/Types.h"

namespace orvix::gamepage {

class PageGame {
 public:
  explicit PageGame(const refgame::GameModel::Config& config);

  static int Width();
  static int Height();

  // A left-button press at a canvas point: the button hit (-1 none).
  int Click(Point canvasPoint, std::uint32_t nowMs) { return session_.ClickGame(canvasPoint, nowMs); }
  // Lets the reels stop on time; true when the picture may have changed.
  bool Tick(std::uint32_t nowMs) { return session_.Tick(nowMs); }
  // The picture at `nowMs` as ImageData wants it: top-down rows of red, green,
  // blue and alpha 255, Width() x Height() pixels.
  const std::vector<std::uint8_t>& Frame(std::uint32_t nowMs);
  // The log lines since the last call, in order.
  std::vector<std::string> TakeLog();

 private:
  std::vector<std::string> log_;
  refgame::BrowserGameSession session_;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace orvix::gamepage
