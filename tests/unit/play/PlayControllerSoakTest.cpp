// A long AutoPlay run against the reference game: every press of every step as
// the decision table gives it, the bet at the chosen value before each spin,
// and no memory growth once the run has settled.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/PlayScene.h"

using namespace orvix;
using namespace orvix::testing;

namespace {

constexpr int kSteps = 100000;
constexpr int kStepsPerChoice = 1000;

struct BetChoice {
  bool betMax;
  int editValue;  // 0 the current bet, 1 to 5 a fixed bet
};

std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

TEST(PlayControllerSoak, AHundredThousandStepsFollowTheDecisionTable) {
  OptionsGuard guard;
  PlayScene s;
  s.keepRuns = false;
  s.window.recordFired = false;
  s.sim.keepRecord = false;
  s.controller.Start();
  // Games of 12 spins, ended with play again both ways; reels turning for 15 s
  // keep the number of distinct pictures (drawn in software) down.
  s.OpenGame(PlayScene::Config(15000, 200, 12));
  s.browser->SetStillReels(true);
  ASSERT_TRUE(s.RunUntilLocated());

  const BetChoice choices[] = {{false, 3}, {true, 0}, {false, 0}, {false, 1}, {false, 5}, {false, 2}, {false, 4}};
  BetChoice choice = choices[0];
  Options().BetMax = choice.betMax;
  Options().EditValue = choice.editValue;

  int steps = 0, pressMismatches = 0, spins = 0, spinsOffBet = 0, playAgains = 0, presses = 0;
  std::string firstMismatch;
  std::size_t heapAtThousand = 0;
  s.afterTimer = [&](int id) {
    if (id != kAutoPlayTimer) return;
    ++steps;
    const std::string& state = s.window.shownState;
    const std::vector<int> expected = TablePresses(state, choice.betMax, choice.editValue);
    std::vector<int> clicked;
    for (const auto& click : s.browser->Clicks()) clicked.push_back(click.button);
    presses += static_cast<int>(clicked.size());
    if (clicked != expected && ++pressMismatches == 1) firstMismatch = "step " + std::to_string(steps) + " state " + state.substr(0, 5);
    for (const std::string& line : s.browser->Log()) {
      int bet = 0;
      if (std::sscanf(line.c_str(), "spin bet=%d", &bet) == 1) {
        ++spins;
        const int wanted = choice.betMax ? 5 : choice.editValue;
        if (wanted != 0 && bet != wanted) ++spinsOffBet;
      }
      if (line.rfind("playagain", 0) == 0) ++playAgains;
    }
    s.browser->ClearRecord();
    if (steps == 1000) heapAtThousand = HeapInUse();
    if (steps % kStepsPerChoice == 0) {
      choice = choices[(steps / kStepsPerChoice) % std::size(choices)];
      Options().BetMax = choice.betMax;
      Options().EditValue = choice.editValue;
    }
  };

  s.controller.OnAutoPlay();
  ASSERT_TRUE(s.Running());
  s.window.RunUntil([&] { return steps >= kSteps || !s.Running(); }, 0x7FFFFFFF);
  const std::size_t heapAtEnd = HeapInUse();

  EXPECT_TRUE(s.Running());
  EXPECT_EQ(steps, kSteps);
  EXPECT_EQ(pressMismatches, 0) << "first: " << firstMismatch;
  EXPECT_EQ(spinsOffBet, 0);
  EXPECT_GT(spins, kSteps / 100);
  EXPECT_GT(playAgains, spins / 13);
  EXPECT_LE(heapAtEnd, heapAtThousand + 64 * 1024) << "heap after 1000 steps " << heapAtThousand << ", at the end " << heapAtEnd;
  std::printf("steps %d, presses %d, spins %d, play again %d, heap %zu -> %zu bytes\n", steps, presses, spins, playAgains,
              heapAtThousand, heapAtEnd);
}

}  // namespace
