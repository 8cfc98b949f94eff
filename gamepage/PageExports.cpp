#include "gamepage/PageExports.h"

#include <memory>
#include <string>

#include "gamepage/PageGame.h"
#include "gamepage/PageQuery.h"

namespace {

std::unique_ptr<orvix::gamepage::PageGame> game;
std::string error;
std::string logText;

}  // namespace

extern "C" {

int page_start(const char* query) {
  orvix::refgame::GameModel::Config config;
  error.clear();
  if (!orvix::gamepage::ParsePageQuery(query ? query : "", config, error)) {
    game.reset();
    return 0;
  }
  game = std::make_unique<orvix::gamepage::PageGame>(config);
  return 1;
}

const char* page_error() { return error.c_str(); }

int page_width() { return orvix::gamepage::PageGame::Width(); }
int page_height() { return orvix::gamepage::PageGame::Height(); }

int page_click(int x, int y, std::uint32_t nowMs) { return game ? game->Click({x, y}, nowMs) : -1; }

int page_tick(std::uint32_t nowMs) { return game && game->Tick(nowMs) ? 1 : 0; }

const std::uint8_t* page_frame(std::uint32_t nowMs) { return game ? game->Frame(nowMs).data() : nullptr; }

const char* page_take_log() {
  logText.clear();
  if (game)
    for (const std::string& line : game->TakeLog()) logText += line + "\n";
  return logText.c_str();
}

}  // extern "C"
