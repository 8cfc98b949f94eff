#include "play/Engine.h"

#include <cstdlib>

#include "play/ButtonIndex.h"
#include "settings/OptionValues.h"

namespace orvix {

namespace {

constexpr int kRandomBetChoice = 6;
constexpr int kHighestBet = 5;

bool Lit(const std::string& state, std::size_t position) {
  return position < state.size() && state[position] == 'X';
}

// The game's current bet; anything but a digit counts as 0.
int BetShown(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// Bet-one presses that take the game's bet from `current` to `target`;
// each press adds one and 5 wraps to 1.
int BetOnePresses(int target, int current) {
  if (target >= current) return target - current;
  const int wrapped = target - current + kHighestBet;
  return wrapped > 0 ? wrapped : 0;  // only a misread digit gets here with <= 0
}

}  // namespace

std::optional<PressList> Engine::Decide(std::string state) const {
  if (state.size() < 4) return std::nullopt;
  if (Lit(state, 4)) return PressList{kButtonPlayAgain};
  if (!Lit(state, 0) || !Lit(state, 1) || !Lit(state, 2)) return PressList{};

  const OptionValues& options = Options();
  if (options.BetMax) {
    return state[3] == '5' ? PressList{kButtonSpin} : PressList{kButtonBetMax};
  }
  const int choice = options.EditValue;
  // 0 (Current) spins at the bet shown; so does a choice that was never a list entry.
  if (choice < 1 || choice > kRandomBetChoice) return PressList{kButtonSpin};

  const int target = choice == kRandomBetChoice ? std::rand() % kRandomBetChoice + 1 : choice;
  PressList presses(BetOnePresses(target, BetShown(state[3])), kButtonBetOne);
  presses.push_back(kButtonSpin);
  return presses;
}

}  // namespace orvix
