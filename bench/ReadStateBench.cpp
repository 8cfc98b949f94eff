// One state reading (a region-7 search cycle and the probes) against the window
// snapshot alone, on a 1280 x 1024 browser window with the reference game. The
// simulated desktop composes the screen in software, so its capture stands in
// for the cost of the real one. Goal: everything after the capture costs under
// 10 % of the capture.
#include <benchmark/benchmark.h>

#include <chrono>

#include "play/GameScreen.h"
#include "sim/SimBrowserGame.h"
#include "sim/SimDesktop.h"

using namespace orvix;

namespace {

struct LocatedGame {
  SimDesktop desktop{1280, 1024};
  BmpDirectoryTemplates templates{ORVIX_RES_DIR};
  GameScreen screen{desktop, templates};
  SimBrowserGame game{desktop, Rect{0, 0, 1280, 1024}, GameModel::Config{}};

  // Located and confirmed: every later cycle searches region 7.
  bool Locate() {
    for (int i = 0; i < 10; ++i)
      if (screen.FindGameArea() && screen.Locator().confirmedWindow == game.Window()) return true;
    return false;
  }
};

void BM_RefreshWindowSnapshot(benchmark::State& state) {
  LocatedGame g;
  if (!g.Locate()) {
    state.SkipWithError("game not located");
    return;
  }
  for (auto _ : state) g.screen.Screen().RefreshWindowSnapshot(g.game.Window());
}
BENCHMARK(BM_RefreshWindowSnapshot)->Unit(benchmark::kMicrosecond);

void BM_ReadState(benchmark::State& state) {
  LocatedGame g;
  if (!g.Locate()) {
    state.SkipWithError("game not located");
    return;
  }
  for (auto _ : state) {
    std::string s = g.screen.ReadState();
    benchmark::DoNotOptimize(s);
  }
  state.SetLabel(g.screen.ReadState());
}
BENCHMARK(BM_ReadState)->Unit(benchmark::kMicrosecond);

// Both in one loop, side by side: the counters give the capture, the whole
// reading, and what the reading costs beyond its capture as a share of it.
void BM_ReadStateOverCapture(benchmark::State& state) {
  LocatedGame g;
  if (!g.Locate()) {
    state.SkipWithError("game not located");
    return;
  }
  using Clock = std::chrono::steady_clock;
  double captureNs = 0, readNs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    g.screen.Screen().RefreshWindowSnapshot(g.game.Window());
    const auto t1 = Clock::now();
    std::string s = g.screen.ReadState();
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(s);
    captureNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    readNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["capture_us"] = captureNs / n / 1000.0;
  state.counters["readstate_us"] = readNs / n / 1000.0;
  state.counters["after_capture_share"] = (readNs - captureNs) / captureNs;
}
BENCHMARK(BM_ReadStateOverCapture)->Unit(benchmark::kMicrosecond);

}  // namespace
