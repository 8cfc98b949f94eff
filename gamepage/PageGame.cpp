#include "gamepage/PageGame.h"

#include "game/GameLayout.h"
#include "game/GameRenderer.h"
#include "screen/image/CxImage.h"

namespace orvix::gamepage {

PageGame::PageGame(const refgame::GameModel::Config& config)
    : session_(config, 100, [this](const std::string& line) { log_.push_back(line); }) {}

int PageGame::Width() { return refgame::layout::kCanvasWidth; }
int PageGame::Height() { return refgame::layout::kCanvasHeight; }

const std::vector<std::uint8_t>& PageGame::Frame(std::uint32_t nowMs) {
  CxImage picture;
  refgame::RenderGame(refgame::ViewOf(session_.Model(), nowMs), picture);
  const int width = static_cast<int>(picture.GetWidth());
  const int height = static_cast<int>(picture.GetHeight());
  rgba_.assign(static_cast<std::size_t>(Width()) * Height() * 4, 255);
  for (int y = 0; y < height && y < Height(); ++y) {
    const std::uint8_t* bgr = picture.Row(y);
    std::uint8_t* out = rgba_.data() + static_cast<std::size_t>(y) * Width() * 4;
    for (int x = 0; x < width && x < Width(); ++x) {
      out[4 * x] = bgr[3 * x + 2];
      out[4 * x + 1] = bgr[3 * x + 1];
      out[4 * x + 2] = bgr[3 * x];
    }
  }
  return rgba_;
}

std::vector<std::string> PageGame::TakeLog() {
  std::vector<std::string> lines;
  lines.swap(log_);
  return lines;
}

}  // namespace orvix::gamepage
