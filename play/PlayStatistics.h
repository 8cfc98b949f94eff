// Spins played and the best result, counted from the game's own displays and
// shown in the status line ("Spins: %d", "Best: %d").
#pragma once
#include <cstdint>
#include <string>

#include "play/PlayWindow.h"

namespace orvix {

class GameScreen;

// What the statistics read besides the state string, right after it was read.
class StatisticsInputs {
 public:
  virtual ~StatisticsInputs() = default;
  virtual int ReadTokens() = 0;
  virtual int ReadWin() = 0;
  virtual bool IsGameWindowForeground() = 0;
  // The anchor came from a primary anchor template in the left third of the window.
  virtual bool IsLeftThird() = 0;
};

// The inputs as the game screen reads them from its last window snapshot.
class GameScreenStatisticsInputs : public StatisticsInputs {
 public:
  explicit GameScreenStatisticsInputs(GameScreen& game) : game_(game) {}
  int ReadTokens() override;
  int ReadWin() override;
  bool IsGameWindowForeground() override;
  bool IsLeftThird() override;

 private:
  GameScreen& game_;
};

class PlayStatistics {
 public:
  // Token differences outside this window are taken for misreadings.
  static constexpr std::int64_t kLowestDifference = -100;
  static constexpr std::int64_t kHighestDifference = 4999;

  explicit PlayStatistics(PlayWindow& window) : window_(window) {}

  // Counts a spin when the betting buttons light up again after they were seen
  // dark with the game in front; reads the numbers only at that moment.
  void UpdateStatistics(const std::string& state, StatisticsInputs& inputs);

  int SpinCount() const { return spinCount_; }
  int Best() const { return best_; }
  bool SpinPending() const { return spinPending_; }
  // The sum of the accepted token differences since start-up (shown nowhere).
  std::int64_t TokenTotal() const { return tokenTotal_; }

 private:
  PlayWindow& window_;
  bool spinPending_ = true;
  int previousTokens_ = 0;  // 0: no reading yet
  int spinCount_ = 0;
  int best_ = 0;
  std::int64_t tokenTotal_ = 0;
};

// "Spins: %d" and "Best: %d".
std::string SpinsText(int spins);
std::string BestText(int best);

}  // namespace orvix
