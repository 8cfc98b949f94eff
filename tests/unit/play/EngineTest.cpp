#include "play/Engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "screen/GameScreen.h"
#include "settings/OptionValues.h"
#include "tests/support/ScopedOptions.h"

using namespace orvix;

namespace {

// Puts the bet options in place for one test; the previous ones come back after it.
class BetOptions : public orvix::testing::ScopedOptions {
 public:
  BetOptions(bool betMax, int betChoice) {
    Options().BetMax = betMax;
    Options().EditValue = betChoice;
  }
};

std::string Show(const PressList& list) {
  std::string text = "[";
  for (int press : list) text += (text.size() > 1 ? ", " : "") + std::to_string(press);
  return text + "]";
}

}  // namespace

TEST(Engine, DecisionTableAndWorkedExamples) {
  struct Case {
    std::string state;
    bool betMax;
    int betChoice;
    PressList expected;
  } cases[] = {
      // play again wins over everything
      {"....X", false, 0, {4}},
      {"XXX3X", true, 3, {4}},
      {"XXX5X", true, 0, {4}},
      {"XX.5X", false, 6, {4}},
      // the machine is not ready
      {"XX.3.", false, 3, {}},
      {"XX.3.", true, 0, {}},
      {".XX5.", true, 5, {}},
      {"X.X1.", false, 2, {}},
      {"xxx3.", false, 0, {}},
      {kNotLocatedState, false, 0, {}},
      {kNotLocatedState, true, 6, {}},
      // bet max: spin at 5, otherwise bet max alone (also for an unreadable bet)
      {"XXX5.", true, 3, {0}},
      {"XXX2.", true, 0, {2}},
      {"XXX0.", true, 5, {2}},
      {"XXX?.", true, 5, {2}},
      // current bet
      {"XXX2.", false, 0, {0}},
      {"XXX0.", false, 0, {0}},
      // a fixed bet reached with bet one
      {"XXX1.", false, 3, {1, 1, 0}},
      {"XXX4.", false, 2, {1, 1, 1, 0}},
      {"XXX3.", false, 3, {0}},
      {"XXX0.", false, 2, {1, 1, 0}},
      {"XXXa.", false, 2, {1, 1, 0}},
      {"XXX5.", false, 1, {1, 0}},
      {"XXX1.", false, 5, {1, 1, 1, 1, 0}},
      {"XXX9.", false, 1, {0}},
      {"XXX8.", false, 4, {1, 0}},
      // four characters: position 4 is the end of the text, not lit
      {"XXX3", false, 3, {0}},
      {"XXX1", false, 2, {1, 0}},
  };
  Engine engine;
  for (const Case& c : cases) {
    BetOptions options(c.betMax, c.betChoice);
    const std::optional<PressList> presses = engine.Decide(c.state);
    ASSERT_TRUE(presses.has_value()) << c.state;
    EXPECT_EQ(*presses, c.expected) << c.state.substr(0, 8) << " betMax " << c.betMax << " choice " << c.betChoice
                                    << " gave " << Show(*presses);
  }
}

TEST(Engine, TextShorterThanFourCharactersIsRejectedWithoutAList) {
  Engine engine;
  BetOptions options(false, 0);
  for (const char* state : {"", "X", "XX", "XXX"}) EXPECT_FALSE(engine.Decide(state).has_value()) << state;
}

TEST(Engine, RandomBetDrawsOneToSixAtEachDecisionThatReachesTheBet) {
  Engine engine;
  BetOptions options(false, 6);
  constexpr unsigned kSeed = 20261212;

  // The bet shown is 1, so the list holds (target - 1) bet-one presses and a
  // spin (6 goes through 2..5 back to 1): the draw can be read back.
  std::srand(kSeed);
  std::vector<int> drawn;
  for (int i = 0; i < 300; ++i) {
    const PressList presses = engine.Decide("XXX1.").value();
    ASSERT_FALSE(presses.empty());
    EXPECT_EQ(presses.back(), 0);
    const int betOnes = static_cast<int>(presses.size()) - 1;
    drawn.push_back(betOnes + 1);
  }
  std::srand(kSeed);
  for (int target : drawn) ASSERT_EQ(target, std::rand() % 6 + 1);
  EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST(Engine, DecisionsThatStopBeforeTheBetDrawNothing) {
  Engine engine;
  BetOptions options(false, 6);
  std::srand(77);
  const int firstDraw = std::rand() % 6 + 1;
  std::srand(77);
  for (const char* state : {"XXX2X", "XX.2.", "XX", "....X"}) (void)engine.Decide(state);
  // The next decision that reaches the bet still gets the first draw: 'XXX2.'
  // and a target t take t - 2 presses (t - 2 + 5 below 2).
  const PressList presses = engine.Decide("XXX2.").value();
  const int expectedBetOnes = firstDraw >= 2 ? firstDraw - 2 : firstDraw + 3;
  EXPECT_EQ(static_cast<int>(presses.size()) - 1, expectedBetOnes);
}

TEST(Engine, RandomDrawingSixRaisesTheBetThroughFiveBackToOne) {
  // With rand() giving a value that is 5 modulo 6 the target is 6.
  Engine engine;
  BetOptions options(false, 6);
  for (unsigned seed = 1; seed < 1000; ++seed) {
    std::srand(seed);
    if (std::rand() % 6 != 5) continue;
    std::srand(seed);
    EXPECT_EQ(engine.Decide("XXX2.").value(), (PressList{1, 1, 1, 1, 0}));
    std::srand(seed);
    EXPECT_EQ(engine.Decide("XXX1.").value(), (PressList{1, 1, 1, 1, 1, 0}));
    return;
  }
  FAIL() << "no seed below 1000 draws 6";
}
