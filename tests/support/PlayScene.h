// The play controller on the simulated desktop: the reference game in a browser
// window, the main window's fake with its timers on the virtual clock, and the
// controller wired to it as the real window wires it.
#pragma once
#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

#include "play/Engine.h"
#include "screen/GameScreen.h"
#include "play/PlayController.h"
#include "play/PlayFlags.h"
#include "screen/image/TemplateSource.h"
#include "settings/OptionValues.h"
#include "sim/SimBrowserGame.h"
#include "sim/SimDesktop.h"
#include "sim/SimPlayWindow.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/ScopedPlayFlags.h"

namespace orvix::testing {

// The simulated capture allocates and frees a window-sized picture per reading;
// keeping freed memory in the process spares the system's page clearing.
inline void KeepFreedMemory() {
#ifdef M_TRIM_THRESHOLD
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
#endif
}

// One timer handler run: its id, when it started and when it returned.
struct TimerRun {
  int id;
  std::uint32_t start;
  std::uint32_t end;
};

struct PlayScene {
  // Where the user's cursor rests: on the AutoPlay button, which it has just clicked.
  static constexpr Point kOnAutoPlayButton{1650, 966};
  static constexpr WindowRect kGameRect{40, 30, 660, 580};

  PlayScene() {
    KeepFreedMemory();
    window.onTimer = [this](int id) {
      const std::uint32_t start = sim.TickCount();
      controller.OnTimer(id);
      if (keepRuns) runs.push_back(TimerRun{id, start, sim.TickCount()});
      if (afterTimer) afterTimer(id);
    };
    sim.SetCursor(kOnAutoPlayButton);
  }
  PlayScene(const PlayScene&) = delete;
  PlayScene& operator=(const PlayScene&) = delete;

  static refgame::GameModel::Config Config(std::uint32_t reelMs = 1000, int startTokens = 1000, int gameLength = 0) {
    refgame::GameModel::Config c;
    c.seed = 11;
    c.reelTimeMs = reelMs;
    c.startTokens = startTokens;
    c.gameLengthSpins = gameLength;
    c.playAgainWay = refgame::PlayAgainWay::Alternate;
    return c;
  }

  void OpenGame(refgame::GameModel::Config config = Config(), WindowRect rect = kGameRect) {
    browser = std::make_unique<SimBrowserGame>(sim, rect, config);
    sim.SetForegroundWindow(browser->Window());
  }

  // Runs the search timer until the controller has the game located.
  bool RunUntilLocated(std::uint32_t maxMs = 20000) {
    return window.RunUntil([this] { return game.IsLocated(); }, maxMs);
  }

  bool Running() const { return CurrentPlayFlags().running; }
  std::vector<TimerRun> RunsOf(int id) const {
    std::vector<TimerRun> out;
    for (const TimerRun& r : runs)
      if (r.id == id) out.push_back(r);
    return out;
  }

  SimDesktop sim{1920, 1080};
  BmpDirectoryTemplates templates{ORVIX_RES_DIR};
  GameScreen game{sim, templates};
  Engine engine;
  SimPlayWindow window{sim};
  PlayController controller{sim, game, engine, window};
  std::unique_ptr<SimBrowserGame> browser;
  std::vector<TimerRun> runs;
  bool keepRuns = true;
  std::function<void(int id)> afterTimer;
};

// The options and flags are process-wide: each test starts from the same ones
// and leaves them as it found them.
class OptionsGuard {
 public:
  OptionsGuard() {
    OptionValues& o = Options();
    o.PlaySpeed = 1;
    o.AlwaysHint = false;
    o.AlwaysPlayAgain = true;
    o.PlayTime = 6;
    o.EditValue = 0;
    o.BetMax = false;
  }

 private:
  orvix::testing::ScopedOptions options_;
  orvix::testing::ScopedPlayFlags flags_;
};

// The presses the decision table gives for a state string, without a random bet.
inline std::vector<int> TablePresses(const std::string& s, bool betMax, int choice) {
  if (s.size() >= 5 && s[4] == 'X') return {4};
  if (!(s[0] == 'X' && s[1] == 'X' && s[2] == 'X')) return {};
  if (betMax) return s[3] == '5' ? std::vector<int>{0} : std::vector<int>{2};
  if (choice == 0) return {0};
  const int c = s[3] >= '0' && s[3] <= '9' ? s[3] - '0' : 0;
  int n = choice - c;
  if (choice < c) n += 5;
  std::vector<int> out(n > 0 ? n : 0, 1);
  out.push_back(0);
  return out;
}

}  // namespace orvix::testing
