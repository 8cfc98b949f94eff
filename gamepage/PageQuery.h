// The page address's query string as game options: the game host's game
// options under the same names without the dashes, e.g.
// "seed=7&reel-ms=1500&spins=20&play-again=panel". The host's own parser
// judges the values, so the rules are one.
#pragma once
#include <string>

#include "game/GameModel.h"

namespace orvix::gamepage {

// `query` may start with '?'. Names: seed, reel-ms, spins, tokens, play-again,
// lamp-shift; a name given twice keeps the last value. False with a message
// naming the option on an unknown name, a missing or malformed value or a bad
// %-escape; `out` then holds the defaults and what was read before the fault.
[[nodiscard]] bool ParsePageQuery(const std::string& query, refgame::GameModel::Config& out, std::string& error);

}  // namespace orvix::gamepage
