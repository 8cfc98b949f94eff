// The game host's log (one line per click and game event) read back by the
// Windows tests: the clicks, the events, and the spin count and best win that a
// player watching the game's own displays would arrive at.
#pragma once
#include <string>
#include <vector>

namespace orvix::testing {

struct HostClick {
  int x = 0;
  int y = 0;
  int button = -1;  // -1: no button was hit
};

struct HostEvent {
  std::string kind;  // bet, spin, stop, refused, gameover, playagain
  int bet = 0;
  int tokens = 0;
  int win = 0;
};

struct HostLog {
  std::vector<HostClick> clicks;
  std::vector<HostEvent> events;  // in order, without the clicks
  int Count(const std::string& kind) const;
};

HostLog ParseHostLog(const std::string& text);
// The host's "click x=.. y=.. button=.." lines alone, in order.
std::vector<HostClick> ClicksIn(const std::string& text);

// What the status line should show after the machine was seen ready at each of
// its ready moments (the start, each stop that does not end the game, each new
// game): the spins are the dark-then-lit cycles after the first ready moment,
// the best is the largest token gain between two ready moments (gains outside
// -100..4999 dropped) or the largest win as the win display reads.
struct PlayedStatistics {
  int spins = 0;
  int best = 0;
};
// `readyMoments` limits the count to the first so many ready moments after the
// start (-1: all of them).
PlayedStatistics StatisticsFromLog(const HostLog& log, int startTokens, int readyMoments = -1);
// The number of ready moments after the start in the log.
int ReadyMoments(const HostLog& log);

}  // namespace orvix::testing
