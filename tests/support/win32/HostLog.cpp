#include "tests/support/win32/HostLog.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace orvix::testing {

int HostLog::Count(const std::string& kind) const {
  return static_cast<int>(
      std::count_if(events.begin(), events.end(), [&](const HostEvent& e) { return e.kind == kind; }));
}

HostLog ParseHostLog(const std::string& text) {
  HostLog log;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    HostClick click;
    if (std::sscanf(line.c_str(), "click x=%d y=%d button=%d", &click.x, &click.y, &click.button) == 3) {
      log.clicks.push_back(click);
      continue;
    }
    char kind[16] = {};
    HostEvent event;
    if (std::sscanf(line.c_str(), "%15s bet=%d tokens=%d", kind, &event.bet, &event.tokens) != 3) continue;
    event.kind = kind;
    const std::size_t win = line.find(" win=");
    if (win != std::string::npos) event.win = std::atoi(line.c_str() + win + 5);
    log.events.push_back(event);
  }
  return log;
}

std::vector<HostClick> ClicksIn(const std::string& text) { return ParseHostLog(text).clicks; }

namespace {

struct ReadyMoment {
  int tokens;
  int win;
};

// The machine's ready moments after the start: a stop that does not end the
// game, or a new game.
std::vector<ReadyMoment> ReadyMomentsOf(const HostLog& log) {
  std::vector<ReadyMoment> moments;
  const auto& e = log.events;
  for (std::size_t i = 0; i < e.size(); ++i) {
    if (e[i].kind == "stop" && !(i + 1 < e.size() && e[i + 1].kind == "gameover"))
      moments.push_back({e[i].tokens, e[i].win});
    else if (e[i].kind == "playagain")
      moments.push_back({e[i].tokens, 0});
  }
  return moments;
}

// The win display as the program reads it: its digit set has no 7 and no 8, so
// those digits are left out of the reading ("75" reads 5).
int WinAsRead(int win) {
  int read = 0;
  for (char c : std::to_string(win))
    if (c != '7' && c != '8') read = read * 10 + (c - '0');
  return read;
}

}  // namespace

int ReadyMoments(const HostLog& log) { return static_cast<int>(ReadyMomentsOf(log).size()); }

PlayedStatistics StatisticsFromLog(const HostLog& log, int startTokens, int readyMoments) {
  std::vector<ReadyMoment> moments = ReadyMomentsOf(log);
  if (readyMoments >= 0 && static_cast<std::size_t>(readyMoments) < moments.size()) moments.resize(readyMoments);
  PlayedStatistics stats;
  int previous = startTokens;
  for (const ReadyMoment& m : moments) {
    ++stats.spins;
    int gain = m.tokens - previous;
    if (gain < -100 || gain > 4999) gain = 0;
    previous = m.tokens;
    stats.best = std::max(stats.best, gain);
    const int win = WinAsRead(m.win);
    if (win > 0) stats.best = std::max(stats.best, win);
  }
  return stats;
}

}  // namespace orvix::testing
