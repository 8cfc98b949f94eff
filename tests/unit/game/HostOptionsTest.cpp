#include "game/HostOptions.h"

#include <gtest/gtest.h>

using namespace orvix;
using namespace orvix::refgame;

TEST(HostOptions, ReadsEveryOption) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(ParseHostOptions({"--zoom", "125", "--scale", "150", "--seed", "9", "--reel-ms", "50", "--spins", "3", "--tokens", "20",
                                "--play-again", "panel", "--x", "-10", "--y", "5", "--width", "800", "--height", "600",
                                "--log", "C:\\t\\g.log", "--title", "Game", "--top-bet-lights", "X.X"},
                               o, error))
      << error;
  EXPECT_EQ(o.zoom, 125);
  EXPECT_EQ(o.scale, 150);
  EXPECT_EQ(o.game.seed, 9u);
  EXPECT_EQ(o.game.reelTimeMs, 50u);
  EXPECT_EQ(o.game.gameLengthSpins, 3);
  EXPECT_EQ(o.game.startTokens, 20);
  EXPECT_EQ(o.game.playAgainWay, PlayAgainWay::LampPanel);
  EXPECT_EQ(o.x, -10);
  EXPECT_EQ(o.y, 5);
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_EQ(o.logPath, "C:\\t\\g.log");
  EXPECT_EQ(o.title, "Game");
  EXPECT_EQ(o.game.litAtTopBet, (std::array<bool, 3>{true, false, true}));
}

TEST(HostOptions, RefusesBadInputWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--zoom"}, "missing value for --zoom"},
      {{"--zoom", "12x"}, "bad value for --zoom: 12x"},
      {{"--zoom", "400"}, "bad value for --zoom: 400"},
      {{"--scale", "99"}, "bad value for --scale: 99"},
      {{"--scale", "401"}, "bad value for --scale: 401"},
      {{"--width", "10"}, "bad value for --width: 10"},
      {{"--seed", ""}, "bad value for --seed: "},
      {{"--play-again", "never"}, "bad value for --play-again: never"},
      {{"--title", ""}, "the title must not be empty"},
      {{"--speed", "3"}, "unknown option --speed"},
      {{"zoom", "3"}, "unknown option zoom"},
      {{"--top-bet-lights", "XX"}, "bad value for --top-bet-lights: XX (three of X or .)"},
      {{"--top-bet-lights", "XXXX"}, "bad value for --top-bet-lights: XXXX (three of X or .)"},
      {{"--top-bet-lights", "Xx."}, "bad value for --top-bet-lights: Xx. (three of X or .)"},
  };
  for (const Case& c : cases) {
    HostOptions o;
    std::string error;
    EXPECT_FALSE(ParseHostOptions(c.args, o, error));
    EXPECT_EQ(error, c.message);
  }
  HostOptions defaults;
  std::string error;
  EXPECT_TRUE(ParseHostOptions({}, defaults, error));
  EXPECT_EQ(defaults.zoom, 100);
  EXPECT_EQ(defaults.scale, 100);
  EXPECT_FALSE(defaults.title.empty());
  EXPECT_EQ(defaults.game.litAtTopBet, (std::array<bool, 3>{true, true, true})) << "the usual machine lights all three";
}
