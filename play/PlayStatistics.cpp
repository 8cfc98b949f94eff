#include "play/PlayStatistics.h"

#include <cstdio>

#include "screen/GameScreen.h"

namespace orvix {

int GameScreenStatisticsInputs::ReadTokens() { return game_.ReadTokens(); }
int GameScreenStatisticsInputs::ReadWin() { return game_.ReadWin(); }
bool GameScreenStatisticsInputs::IsGameWindowForeground() { return game_.IsGameWindowForeground(); }
bool GameScreenStatisticsInputs::IsLeftThird() { return game_.IsLeftThird(); }

std::string SpinsText(int spins) {
  char text[32];
  std::snprintf(text, sizeof text, "Spins: %d", spins);
  return text;
}

std::string BestText(int best) {
  char text[32];
  std::snprintf(text, sizeof text, "Best: %d", best);
  return text;
}

void PlayStatistics::UpdateStatistics(const std::string& state, StatisticsInputs& inputs) {
  const bool ready = state.size() >= 3 && state[1] == 'X' && state[2] == 'X';
  if (!ready) {
    // Only a spin seen with the game in front arms the count.
    if (!spinPending_ && inputs.IsGameWindowForeground()) spinPending_ = true;
    return;
  }
  if (!spinPending_) return;
  spinPending_ = false;

  const int tokens = inputs.ReadTokens();
  const int win = inputs.ReadWin();
  if (previousTokens_ == 0) {
    // The first reading (or one after a reading of 0) starts the count afresh.
    spinCount_ = 0;
    previousTokens_ = tokens;
  } else if (!inputs.IsLeftThird()) {
    ++spinCount_;
  }

  // Wide arithmetic: two readings far apart must not overflow before the test.
  std::int64_t difference = static_cast<std::int64_t>(tokens) - previousTokens_;
  if (difference < kLowestDifference || difference > kHighestDifference) difference = 0;
  previousTokens_ = tokens;
  tokenTotal_ += difference;

  if (difference > best_) best_ = static_cast<int>(difference);
  if (win > 0 && win > best_) best_ = win;

  window_.SetPaneText(2, SpinsText(spinCount_));
  window_.SetPaneText(3, BestText(best_));
}

}  // namespace orvix
