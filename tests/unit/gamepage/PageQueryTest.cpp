#include "gamepage/PageQuery.h"

#include <gtest/gtest.h>

using namespace orvix;
using namespace orvix::refgame;
using orvix::gamepage::ParsePageQuery;

TEST(PageQuery, ReadsTheGameOptionsUnderTheHostsNames) {
  GameModel::Config config;
  std::string error;
  ASSERT_TRUE(ParsePageQuery("?seed=7&reel-ms=250&spins=20&tokens=40&play-again=panel&lamp-shift=-3", config, error)) << error;
  EXPECT_EQ(config.seed, 7u);
  EXPECT_EQ(config.reelTimeMs, 250u);
  EXPECT_EQ(config.gameLengthSpins, 20);
  EXPECT_EQ(config.startTokens, 40);
  EXPECT_EQ(config.playAgainWay, PlayAgainWay::LampPanel);
  EXPECT_EQ(config.lampShift, -3);
}

TEST(PageQuery, EmptyPartsKeepTheDefaultsAndTheLastValueWins) {
  const GameModel::Config defaults;
  for (const char* query : {"", "?", "&&", "?&"}) {
    GameModel::Config config;
    std::string error;
    ASSERT_TRUE(ParsePageQuery(query, config, error)) << query;
    EXPECT_EQ(config.seed, defaults.seed) << query;
    EXPECT_EQ(config.startTokens, defaults.startTokens) << query;
    EXPECT_EQ(config.playAgainWay, defaults.playAgainWay) << query;
  }
  GameModel::Config config;
  std::string error;
  ASSERT_TRUE(ParsePageQuery("seed=3&&seed=%39&play-again=butto%6E", config, error)) << error;
  EXPECT_EQ(config.seed, 9u);
  EXPECT_EQ(config.playAgainWay, PlayAgainWay::InGameButton);
}

TEST(PageQuery, RefusesBadOptionsWithAMessageNamingThem) {
  struct Case {
    const char* query;
    const char* message;
  } cases[] = {
      {"seed=abc", "bad value for seed: abc"},
      {"seed=-1", "bad value for seed: -1"},
      {"seed=", "bad value for seed: "},
      {"seed", "missing value for seed"},
      {"reel-ms=600001", "bad value for reel-ms: 600001"},
      {"spins=1000001", "bad value for spins: 1000001"},
      {"tokens=100000000", "bad value for tokens: 100000000"},
      {"lamp-shift=256", "bad value for lamp-shift: 256"},
      {"play-again=never", "bad value for play-again: never"},
      {"seed=2&play-again=", "bad value for play-again: "},
      {"zoom=125", "unknown option zoom"},
      {"x=10", "unknown option x"},
      {"log=/tmp/game.log", "unknown option log"},
      {"--seed=7", "unknown option --seed"},
      {"seed=%4", "bad escape in seed=%4"},
      {"seed=%zz", "bad escape in seed=%zz"},
      {"seed=1%0A2", "bad value for seed: 1?2"},
      {"play-again=pan+el", "bad value for play-again: pan el"},
  };
  for (const Case& c : cases) {
    GameModel::Config config;
    std::string error;
    EXPECT_FALSE(ParsePageQuery(c.query, config, error)) << c.query;
    EXPECT_EQ(error, c.message) << c.query;
  }
}

TEST(PageQuery, AVeryLongValueGivesAShortMessage) {
  GameModel::Config config;
  std::string error;
  EXPECT_FALSE(ParsePageQuery("play-again=" + std::string(5000, 'a'), config, error));
  EXPECT_EQ(error.rfind("bad value for play-again: aaa", 0), 0u) << error;
  EXPECT_LE(error.size(), 210u);
}
