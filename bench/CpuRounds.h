// CPU-time measures taken in interleaved rounds, so that a change of load on a
// shared machine hits them all alike; each figure is reported as a ratio to a
// reference measure of the same run. The clock is the platform's CPU time of
// this thread, in milliseconds.
#pragma once
#include <cstdio>
#include <functional>

namespace orvix::bench {

struct Measure {
  const char* name;
  int perRound;  // cheap measures run more often, so that each gathers enough CPU time
  std::function<void()> once;
  double cpuMs = 0;
  long runs = 0;
  double PerRun() const { return runs ? cpuMs / runs : 0; }
};

// Runs every measure its `perRound` times in each round, the measures in turn.
template <typename CpuClock>
void Interleave(Measure* measures, int count, int rounds, CpuClock threadCpuMs) {
  for (int round = 0; round < rounds; ++round) {
    for (int i = 0; i < count; ++i) {
      Measure& m = measures[i];
      const double t0 = threadCpuMs();
      for (int k = 0; k < m.perRound; ++k) m.once();
      m.cpuMs += threadCpuMs() - t0;
      m.runs += m.perRound;
    }
  }
}

inline void Report(const Measure& m, const Measure& reference) {
  std::printf("%-44s %9.3f ms CPU  %6.3fx capture  (%ld runs)\n", m.name, m.PerRun(), m.PerRun() / reference.PerRun(),
              m.runs);
}

}  // namespace orvix::bench
