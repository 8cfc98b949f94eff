// One state reading (a region-7 search cycle and the probes) against the window
// snapshot alone, on a 1280 x 1024 browser window with the reference game. The
// simulated desktop composes the screen in software, so its capture stands in
// for the cost of the real one. Goal: everything after the capture costs under
// 10 % of the capture.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "screen/GameScreen.h"
#include "sim/SimBrowserGame.h"
#include "sim/SimDesktop.h"

using namespace orvix;

namespace {

struct LocatedGame {
  SimDesktop desktop{1280, 1024};
  BmpDirectoryTemplates templates{ORVIX_RES_DIR};
  GameScreen game{desktop, templates};
  SimBrowserGame browser{desktop, WindowRect{0, 0, 1280, 1024}, refgame::GameModel::Config{}};

  // Located and confirmed: every later cycle searches region 7.
  bool Locate() {
    for (int i = 0; i < 10; ++i)
      if (game.FindGameArea() && game.Locator().confirmedWindow == browser.Window()) return true;
    return false;
  }
};

void BM_RefreshWindowSnapshot(benchmark::State& state) {
  LocatedGame g;
  if (!g.Locate()) {
    state.SkipWithError("game not located");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(g.game.Screen().RefreshWindowSnapshot(g.browser.Window()));
}
BENCHMARK(BM_RefreshWindowSnapshot)->Unit(benchmark::kMicrosecond);

void BM_ReadState(benchmark::State& state) {
  LocatedGame g;
  if (!g.Locate()) {
    state.SkipWithError("game not located");
    return;
  }
  for (auto _ : state) {
    std::string s = g.game.ReadState();
    benchmark::DoNotOptimize(s);
  }
  state.SetLabel(g.game.ReadState());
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
    benchmark::DoNotOptimize(g.game.Screen().RefreshWindowSnapshot(g.browser.Window()));
    const auto t1 = Clock::now();
    std::string s = g.game.ReadState();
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

namespace {

double ThreadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// One monitor cycle (ReadState, then the win and token readings) against one
// whole-window capture, side by side in one loop, in CPU time of this thread;
// for the game found (region 7) and for the search before it is found (regions
// 1 to 6, on a game drawn at 110 % that is not in front, so its zoom stays).
// The counters are the cycle's cost as a share of the capture, with snapshots
// that take what the cycle reads and with whole-window snapshots. The game's
// picture is drawn once and then shown still, so that a capture costs what
// copying its pixels costs, as on a real screen.
void BM_CycleOverWholeCapture(benchmark::State& state) {
  const bool found = state.range(0) == 1;
  SimDesktop desktop{1280, 1024};
  BmpDirectoryTemplates templates{ORVIX_RES_DIR};
  GameScreen partGame{desktop, templates}, wholeGame{desktop, templates}, captureGame{desktop, templates};
  wholeGame.Screen().SetWholeWindowSnapshots(true);
  const WindowRect outer{0, 0, 1280, 1000};
  CxImage picture;
  {
    SimBrowserGame drawn{desktop, outer, refgame::GameModel::Config{}, found ? 100 : 110};
    if (!captureGame.Screen().RefreshWindowSnapshot(drawn.Window())) {
      state.SkipWithError("the simulated screen could not be captured");
      return;
    }
    picture = captureGame.Screen().Snapshot();
    desktop.Close(drawn.Window());
  }
  struct Still {
    WindowId id;
    WindowId Window() const { return id; }
  } browser{desktop.AddWindow(SimBrowserGame::kClassName, "Corvana - Slots - Games - Google Chrome", outer)};
  desktop.Get(browser.Window()).picture = picture;
  if (found) {
    desktop.SetForegroundWindow(browser.Window());
    for (int i = 0; i < 10; ++i) {
      partGame.FindGameArea();
      wholeGame.FindGameArea();
    }
    if (!partGame.IsLocated() || !wholeGame.IsLocated()) {
      state.SkipWithError("game not located");
      return;
    }
  }
  auto cycle = [](GameScreen& game) {
    std::string st = game.ReadState();
    benchmark::DoNotOptimize(st);
    benchmark::DoNotOptimize(game.ReadWin());
    benchmark::DoNotOptimize(game.ReadTokens());
  };
  double captureNs = 0, partNs = 0, wholeNs = 0;
  for (auto _ : state) {
    const double t0 = ThreadCpuNs();
    benchmark::DoNotOptimize(captureGame.Screen().RefreshWindowSnapshot(browser.Window()));
    const double t1 = ThreadCpuNs();
    cycle(partGame);
    const double t2 = ThreadCpuNs();
    cycle(wholeGame);
    const double t3 = ThreadCpuNs();
    captureNs += t1 - t0;
    partNs += t2 - t1;
    wholeNs += t3 - t2;
  }
  if (partGame.Screen().MissedReads() != 0) state.SkipWithError("a read fell outside the snapshot");
  const double n = static_cast<double>(state.iterations());
  state.counters["capture_us"] = captureNs / n / 1000.0;
  state.counters["cycle_over_capture"] = partNs / captureNs;
  state.counters["whole_window_cycle_over_capture"] = wholeNs / captureNs;
  state.SetLabel(found ? "game found (region 7)" : "searching (regions 1-6)");
}
BENCHMARK(BM_CycleOverWholeCapture)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
