#include "game/GameModel.h"

#include <gtest/gtest.h>

using namespace orvix;
using namespace orvix::refgame;

namespace {

GameModel::Config Fast(int spins = 0, PlayAgainWay way = PlayAgainWay::Alternate) {
  GameModel::Config c;
  c.seed = 7;
  c.reelTimeMs = 100;
  c.gameLengthSpins = spins;
  c.playAgainWay = way;
  return c;
}

}  // namespace

TEST(GameModel, BetOneRaisesTheBetAndWrapsFromFiveToOne) {
  GameModel m(Fast());
  std::vector<int> seen;
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(m.PressBetOne(1000));
    seen.push_back(m.Bet());
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 1, 2}));
}

TEST(GameModel, AControlKeptDarkAtTheTopBetIsDarkOnlyThereAndTakesNoPress) {
  EXPECT_EQ(GameModel::Config{}.litAtTopBet, (std::array<bool, 3>{true, true, true})) << "the usual machine";
  for (int dark = 0; dark < 3; ++dark) {
    SCOPED_TRACE(dark);
    GameModel::Config config = Fast();
    config.litAtTopBet[dark] = false;
    config.startBet = 4;
    GameModel m(config);
    for (int control = 0; control < 3; ++control) EXPECT_TRUE(m.ControlLit(control)) << "at bet 4: " << control;
    ASSERT_TRUE(m.PressBetOne(0));
    ASSERT_EQ(m.Bet(), 5);
    for (int control = 0; control < 3; ++control) EXPECT_EQ(m.ControlLit(control), control != dark) << control;
    const int tokens = m.Tokens();
    const bool taken = dark == 0 ? m.PressSpin(10) : dark == 1 ? m.PressBetOne(10) : m.PressBetMax(10);
    EXPECT_FALSE(taken);
    EXPECT_EQ(m.Bet(), 5);
    EXPECT_EQ(m.Tokens(), tokens);
    EXPECT_FALSE(m.Spinning());
  }
}

TEST(GameModel, SpinCostsTheBetAndDarkensTheControlsUntilTheReelsStop) {
  GameModel m(Fast());
  m.PressBetOne(0);
  m.PressBetOne(0);  // bet 3
  m.RigNextSpin({1, 2, 3});  // no win
  ASSERT_TRUE(m.PressSpin(1000));
  EXPECT_EQ(m.Tokens(), 97);
  EXPECT_TRUE(m.Spinning());
  EXPECT_FALSE(m.ControlsLit());
  EXPECT_FALSE(m.PressSpin(1050));
  EXPECT_FALSE(m.PressBetOne(1050));
  EXPECT_FALSE(m.PressBetMax(1050));
  EXPECT_EQ(m.Bet(), 3);
  m.Update(1099);
  EXPECT_TRUE(m.Spinning());
  m.Update(1100);
  EXPECT_FALSE(m.Spinning());
  EXPECT_TRUE(m.ControlsLit());
  EXPECT_EQ(m.LastWin(), 0);
  EXPECT_EQ(m.SpinsPlayed(), 1);
}

TEST(GameModel, BetMaxSetsFiveAndSpinsAtOnce) {
  GameModel m(Fast());
  EXPECT_TRUE(m.PressBetMax(500));
  EXPECT_EQ(m.Bet(), 5);
  EXPECT_TRUE(m.Spinning());
  EXPECT_EQ(m.Tokens(), 95);
}

TEST(GameModel, WinsArePaidPerTokenBet) {
  struct Case {
    std::array<int, 3> stops;
    int multiplier;
  } cases[] = {{{4, 4, 4}, 150}, {{0, 0, 0}, 10}, {{5, 5, 5}, 75}, {{0, 3, 0}, 3}, {{0, 1, 2}, 1}, {{1, 0, 2}, 0}, {{1, 2, 3}, 0}};
  for (const Case& c : cases) {
    GameModel m(Fast());
    m.PressBetOne(0);  // bet 2
    m.RigNextSpin(c.stops);
    m.PressSpin(0);
    m.Update(100);
    EXPECT_EQ(m.LastWin(), 2 * c.multiplier);
    EXPECT_EQ(m.Tokens(), 98 + 2 * c.multiplier);
  }
}

TEST(GameModel, AGameEndsAfterItsSpinsAndPlayAgainStartsAfresh) {
  GameModel m(Fast(2, PlayAgainWay::Alternate));
  EXPECT_EQ(m.CurrentPlayAgainWay(), PlayAgainWay::InGameButton);
  for (int i = 0; i < 2; ++i) {
    m.RigNextSpin({1, 2, 3});
    ASSERT_TRUE(m.PressSpin(i * 1000));
    m.Update(i * 1000 + 100);
  }
  EXPECT_TRUE(m.PlayAgainOffered());
  EXPECT_FALSE(m.ControlsLit());
  EXPECT_EQ(m.CurrentPlayAgainWay(), PlayAgainWay::InGameButton);
  EXPECT_FALSE(m.PressSpin(5000));
  ASSERT_TRUE(m.PressPlayAgain(5000));
  EXPECT_FALSE(m.PlayAgainOffered());
  EXPECT_EQ(m.Tokens(), 100);
  EXPECT_EQ(m.CurrentPlayAgainWay(), PlayAgainWay::LampPanel);
  EXPECT_FALSE(m.PressPlayAgain(5001));
}

TEST(GameModel, AGameEndsWhenTheTokensRunOut) {
  GameModel::Config c = Fast(0, PlayAgainWay::LampPanel);
  c.startTokens = 5;
  GameModel m(c);
  m.RigNextSpin({1, 2, 3});
  m.PressBetMax(0);
  m.Update(100);
  EXPECT_EQ(m.Tokens(), 0);
  EXPECT_TRUE(m.PlayAgainOffered());
  EXPECT_EQ(m.CurrentPlayAgainWay(), PlayAgainWay::LampPanel);
}

TEST(GameModel, ASpinTheTokensCannotPayIsRefused) {
  GameModel::Config c = Fast();
  c.startTokens = 3;
  GameModel m(c);
  m.PressBetMax(0);
  EXPECT_FALSE(m.Spinning());
  EXPECT_EQ(m.Tokens(), 3);
  const std::vector<GameEvent> events = m.TakeEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].Describe(), "bet bet=5 tokens=3");
  EXPECT_EQ(events[1].Describe(), "refused bet=5 tokens=3");
}

TEST(GameModel, TheSameSeedPlaysTheSameGame) {
  auto play = [](std::uint32_t seed) {
    GameModel::Config c = Fast();
    c.seed = seed;
    GameModel m(c);
    std::string log;
    for (int i = 0; i < 20; ++i) {
      m.PressSpin(i * 200);
      m.Update(i * 200 + 150);
    }
    for (const GameEvent& e : m.TakeEvents()) log += e.Describe() + "\n";
    return log;
  };
  EXPECT_EQ(play(42), play(42));
  EXPECT_NE(play(42), play(43));
  EXPECT_NE(play(42).find("stop bet=1 tokens="), std::string::npos);
}
