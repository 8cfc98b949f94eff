// The spin count and the best result from a sequence of readings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/PlayStatistics.h"

using namespace orvix;

namespace {

// The panes as the window would show them.
struct PaneWindow : PlayWindow {
  void SetTimer(int, std::uint32_t) override {}
  void KillTimer(int) override {}
  void SetPaneText(int pane, const std::string& text) override {
    panes[pane] = text;
    ++writes;
  }
  void SetAutoPlayLook(bool) override {}
  void ShowState(const std::string&) override {}
  void MarkNextPress(const PressList&) override {}
  WindowId AutoPlayButton() override { return 0; }
  std::string panes[5];
  int writes = 0;
};

// One reading: the state string and what the game's displays show at that moment.
struct Reading {
  std::string state;
  int tokens = 0;
  int win = 0;
  bool inFront = true;
  bool leftThird = false;
};

struct ScriptedInputs : StatisticsInputs {
  Reading now;
  int numberReads = 0;
  int ReadTokens() override {
    ++numberReads;
    return now.tokens;
  }
  int ReadWin() override { return now.win; }
  bool IsGameWindowForeground() override { return now.inFront; }
  bool IsLeftThird() override { return now.leftThird; }
};

const std::string kReady = "XXX1.";
const std::string kDark = "...1.";

struct Expected {
  int spins;
  int best;
};

class PlayStatisticsTest : public ::testing::Test {
 protected:
  void Feed(const Reading& r) {
    inputs.now = r;
    statistics.UpdateStatistics(r.state, inputs);
  }
  void Expect(Expected e) {
    EXPECT_EQ(statistics.SpinCount(), e.spins);
    EXPECT_EQ(statistics.Best(), e.best);
    EXPECT_EQ(window.panes[2], "Spins: " + std::to_string(e.spins));
    EXPECT_EQ(window.panes[3], "Best: " + std::to_string(e.best));
  }

  PaneWindow window;
  ScriptedInputs inputs;
  PlayStatistics statistics{window};
};

TEST_F(PlayStatisticsTest, CountsEachDarkThenLitCycleOnce) {
  struct Step {
    const char* what;
    Reading reading;
    Expected after;
  } steps[] = {
      {"first ready state", {kReady, 1000, 0}, {0, 0}},
      {"reels turning", {kDark, 999, 0}, {0, 0}},
      {"a win of 25", {kReady, 1025, 25}, {1, 25}},
      {"ready again, no spin between", {kReady, 1025, 25}, {1, 25}},
      {"reels turning", {kDark, 1020, 0}, {1, 25}},
      {"a spin that cost 5", {kReady, 1020, 0}, {2, 25}},
      {"reels turning", {"....X", 1000, 0}, {2, 25}},
      {"tokens misread far up", {kReady, 9000, 0}, {3, 25}},
      {"reels turning", {kDark, 9000, 0}, {3, 25}},
      {"back from the misreading", {kReady, 9030, 30}, {4, 30}},
      // Ready means positions 1 and 2 (bet one and bet max) lit, whatever position 0 shows.
      {"bet max dark at the top bet: not ready", {"XX.5.", 9030, 0}, {4, 30}},
      {"spin dark, both bet buttons lit: ready", {".XX5.", 9040, 10}, {5, 30}},
      {"bet one dark: not ready", {"X.X5.", 9040, 0}, {5, 30}},
      {"ready again", {"XXX5.", 9050, 10}, {6, 30}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Feed(s.reading);
    if (s.reading.state == kReady) Expect(s.after);
    EXPECT_EQ(statistics.SpinCount(), s.after.spins);
  }
}

TEST_F(PlayStatisticsTest, RepeatedReadyStatesReadNothingMore) {
  Feed({kReady, 1000, 0});
  const int writes = window.writes;
  const int reads = inputs.numberReads;
  for (int i = 0; i < 5; ++i) Feed({kReady, 1500, 500});
  EXPECT_EQ(window.writes, writes);
  EXPECT_EQ(inputs.numberReads, reads);
  Expect({0, 0});
}

TEST_F(PlayStatisticsTest, ADarkStateWithTheGameBehindDoesNotArmTheCount) {
  Feed({kReady, 1000, 0});
  Feed({kDark, 995, 0, false});
  Feed({kReady, 1100, 100});
  Expect({0, 0});
  EXPECT_FALSE(statistics.SpinPending());
  // The not-located string counts as dark.
  Feed({std::string(250, '.'), 0, 0, true});
  EXPECT_TRUE(statistics.SpinPending());
}

TEST_F(PlayStatisticsTest, ATokenReadingOfZeroStartsTheCountAfresh) {
  Feed({kReady, 1000, 0});
  Feed({kDark, 0, 0});
  Feed({kReady, 1010, 10});
  Feed({kDark, 0, 0});
  Feed({kReady, 0, 0});  // read as 0: counted, and the previous reading becomes 0
  Expect({2, 10});
  Feed({kDark, 0, 0});
  Feed({kReady, 995, 0});
  Expect({0, 10});
}

TEST_F(PlayStatisticsTest, TheDifferenceWindowRunsFromMinus100To4999) {
  struct Case {
    int tokens;
    int expectedBest;
    int expectedTotal;
  } cases[] = {{1000 + 4999, 4999, 4999}, {1000 + 5000, 0, 0}, {1000 - 100, 0, -100}, {1000 - 101, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tokens);
    PaneWindow w;
    PlayStatistics s{w};
    ScriptedInputs in;
    in.now = {kReady, 1000, 0};
    s.UpdateStatistics(kReady, in);
    in.now = {kDark, 0, 0};
    s.UpdateStatistics(kDark, in);
    in.now = {kReady, c.tokens, 0};
    s.UpdateStatistics(kReady, in);
    EXPECT_EQ(s.Best(), c.expectedBest);
    EXPECT_EQ(s.TokenTotal(), c.expectedTotal);
  }
}

TEST_F(PlayStatisticsTest, WithTheLeftThirdFlagSpinsUpdateBestButNotTheCount) {
  Feed({kReady, 1000, 0, true, true});
  Feed({kDark, 995, 0, true, true});
  Feed({kReady, 1040, 45, true, true});
  Expect({0, 45});
  Feed({kDark, 1035, 0, true, false});
  Feed({kReady, 1035, 0, true, false});
  Expect({1, 45});
}

TEST_F(PlayStatisticsTest, AWinAboveTheDifferenceIsTheBest) {
  Feed({kReady, 1000, 0});
  Feed({kDark, 995, 0});
  Feed({kReady, 1070, 75});  // bet 5, win 75: the difference is 70
  Expect({1, 75});
  Feed({kDark, 1065, 0});
  Feed({kReady, 1065, 0});  // no readable win: nothing
  Expect({2, 75});
}

}  // namespace
