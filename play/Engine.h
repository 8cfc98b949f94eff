// The play engine: turns one state string and the bet options into the button
// presses that advance the game. It keeps nothing between decisions.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace orvix {

// Ordered button indices (see ButtonIndex.h); empty: nothing to press now.
using PressList = std::vector<int>;

class Engine {
 public:
  virtual ~Engine() = default;

  // The presses for a state string, reading BetMax and EditValue from the
  // current option values. A text shorter than four characters is an invalid
  // argument: the result is then empty (no list at all), never an exception.
  // A bet choice of 6 (Random) draws its target with rand() at each decision
  // that gets as far as the bet.
  std::optional<PressList> Decide(std::string state) const;
};

}  // namespace orvix
