// No presses again before the game has drawn its answer to the last ones, or
// for at most the retry time.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "play/ButtonIndex.h"
#include "play/GameAnswerRule.h"

using namespace orvix;

namespace {

constexpr std::uint32_t kRetry = GameAnswerRule::kRetryMs;
const std::string kNotFound(250, '.');

struct Read {
  GameReading reading;
  std::uint32_t atMs;  // the presses were made at 1000
  bool mayPress;
};

struct Case {
  const char* what;
  int lastPress;
  GameReading pressedOn;
  std::vector<Read> reads;
};

TEST(GameAnswerRule, PressesWaitForTheGamesAnswerOrTheRetryTime) {
  // Bet one twice and spin, chosen on the ready machine at bet 1 with 100 tokens and no win.
  const GameReading ready{"XXX1.", 0xA, 100, 0};
  // Play again, chosen on the game over.
  const GameReading over{"...3X", 0xE, 0, 0};
  const Case cases[] = {
      {"the same picture", kButtonSpin, ready, {{ready, 1301, false}, {ready, 1602, false}}},
      {"the picture between the bet presses", kButtonSpin, ready, {{{"XXX2.", 0xB, 100, 0}, 1301, false}}},
      {"the bet set, the spin not yet drawn", kButtonSpin, ready, {{{"XXX3.", 0xC, 100, 0}, 1301, false}}},
      {"the reels running", kButtonSpin, ready, {{{"...3.", 0xD, 97, 0}, 1301, true}}},
      {"the spin over unseen: other tokens", kButtonSpin, ready, {{{"XXX3.", 0xD, 97, 0}, 1602, true}}},
      {"the spin over unseen: as many tokens, a win", kButtonSpin, ready, {{{"XXX3.", 0xD, 100, 3}, 1602, true}}},
      {"the spin ended the game", kButtonSpin, ready, {{{"...3X", 0xD, 0, 0}, 1602, true}}},
      {"bet max spins too", kButtonBetMax, ready, {{{"XXX5.", 0xB, 100, 0}, 1301, false}, {{"...5.", 0xC, 95, 0}, 1602, true}}},
      {"the game not found meanwhile", kButtonSpin, ready, {{{kNotFound, 0xF, 0, 0}, 1301, false}}},
      {"answered once, then a picture like the first", kButtonSpin, ready,
       {{{"...3.", 0xD, 97, 0}, 1301, true}, {ready, 1602, true}}},
      {"no answer until the retry time", kButtonSpin, ready,
       {{{"XXX2.", 0xB, 100, 0}, 1000 + kRetry - 1, false}, {{"XXX2.", 0xB, 100, 0}, 1000 + kRetry, true}}},
      {"play again still offered", kButtonPlayAgain, over, {{over, 1301, false}, {{"...3X", 0xB, 0, 0}, 1602, false}}},
      {"a new game", kButtonPlayAgain, over, {{{"XXX1.", 0xB, 100, 0}, 1301, true}}},
      {"a new game not found", kButtonPlayAgain, over, {{{kNotFound, 0xF, 0, 0}, 1301, false}}},
      {"a list cut short after bet one: any new picture", kButtonBetOne, ready,
       {{ready, 1301, false}, {{"XXX2.", 0xB, 100, 0}, 1602, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameAnswerRule rule;
    EXPECT_TRUE(rule.MayPress(c.pressedOn, 900)) << "nothing pressed yet";
    rule.Pressed(c.pressedOn, c.lastPress, 1000);
    for (const Read& r : c.reads) EXPECT_EQ(rule.MayPress(r.reading, r.atMs), r.mayPress) << r.atMs;
  }
}

TEST(GameAnswerRule, TheRetryTimeOutlivesTheTickCountsWrap) {
  const GameReading ready{"XXX1.", 0xA, 100, 0};
  GameAnswerRule rule;
  rule.Pressed(ready, kButtonSpin, 0xFFFFFF00u);
  EXPECT_FALSE(rule.MayPress(ready, 0xFFFFFF00u + 1000));
  EXPECT_TRUE(rule.MayPress(ready, 0xFFFFFF00u + kRetry));
}

TEST(GameAnswerRule, ANewAutoPlayForgetsTheLastPresses) {
  const GameReading ready{"XXX1.", 0xA, 100, 0};
  GameAnswerRule rule;
  rule.Pressed(ready, kButtonSpin, 1000);
  rule.Reset();
  EXPECT_TRUE(rule.MayPress(ready, 1100));
}

}  // namespace
