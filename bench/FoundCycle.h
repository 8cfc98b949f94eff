// What one search cycle reads once the game is found: the state, the win and
// the tokens. Both capture-cost benchmarks time exactly this.
#pragma once
#include <cstdio>
#include <string>

#include "screen/GameScreen.h"

namespace orvix::bench {

inline void ReadFoundCycle(GameScreen& game) {
  const std::string state = game.ReadState();
  if (state.size() != 5) std::fprintf(stderr, "lost the game: %zu\n", state.size());
  game.ReadWin();
  game.ReadTokens();
}

}  // namespace orvix::bench
