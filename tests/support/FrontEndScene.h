// The Linux front end's commands on the simulated desktop: the reference game
// in a browser window, a settings folder of the test's own, the two output
// streams caught, and user actions at virtual times (they run from the
// desktop's Sleep, the only way the front end's loop lets time pass).
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/linux/CommandContext.h"
#include "app/linux/FrontEndDesktop.h"
#include "app/linux/OrvixCommand.h"
#include "sim/SimBrowserGame.h"
#include "sim/SimDesktop.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/ScopedPlayFlags.h"
#include "tests/support/ScratchDirectory.h"

namespace orvix::testing {

struct FrontEndScene {
  static constexpr WindowRect kGameRect{40, 30, 660, 580};

  FrontEndScene() {
    sim.onSleep = [this](std::uint32_t) {
      while (!actions.empty() && actions.begin()->first <= sim.TickCount()) {
        const std::function<void()> action = actions.begin()->second;
        actions.erase(actions.begin());
        action();
      }
    };
  }
  ~FrontEndScene() { sim.onSleep = nullptr; }
  FrontEndScene(const FrontEndScene&) = delete;
  FrontEndScene& operator=(const FrontEndScene&) = delete;

  static refgame::GameModel::Config Config(int startBet = 1) {
    refgame::GameModel::Config c;
    c.seed = 5;
    c.reelTimeMs = 900;
    c.startTokens = 1000;
    c.startBet = startBet;
    return c;
  }

  SimBrowserGame& OpenGame(refgame::GameModel::Config config = Config()) {
    browser = std::make_unique<SimBrowserGame>(sim, kGameRect, config);
    sim.SetForegroundWindow(browser->Window());
    return *browser;
  }

  // For long runs: nothing recorded, the reels drawn standing (fewer distinct pictures to draw).
  void KeepNoRecord() {
    sim.keepRecord = false;
    if (browser) browser->SetStillReels(true);
  }

  // Tessor.ini in the test's settings folder (made beforehand, as a user would).
  void WriteSettings(const std::string& text) {
    std::filesystem::create_directories(ConfigFolder());
    WriteBytes(ConfigFolder() + "/Tessor.ini", text);
  }
  std::string ConfigFolder() const { return config.File("orvix"); }

  // Runs `action` at the first sleep that ends at or after `ms` from now.
  void After(std::uint32_t ms, std::function<void()> action) {
    actions.emplace(sim.TickCount() + ms, std::move(action));
  }

  // `orvix args...`; the exit status.
  int Run(const std::vector<std::string>& args, bool onTerminal = false) {
    out.str("");
    err.str("");
    linuxapp::CommandContext context(out, err);
    context.outIsTerminal = onTerminal;
    context.configFolder = ConfigFolder();
    context.terminalWindowId = windowIdVariable;
    context.openDesktop = [this, &context](std::string& error) -> std::unique_ptr<Desktop> {
      ++desktopsOpened;
      if (sharingStopped) context.sharingStopped = [this] { return sharingStopped.value_or(false); };
      if (stopKey) {
        // A desktop with a stop key: held, it shows as the primary button (see PortalDesktop).
        context.bindStopKey = [this](std::string& note) {
          note = stopKeyNote;
          return *stopKey;
        };
        context.stopKeyHeld = [this] { return sim.IsKeyDown(kVkLButton); };
      }
      if (!noDesktop.empty()) {
        error = noDesktop;
        return nullptr;
      }
      // The scene's desktop, lent: the command's own wrapper over it adds nothing of its own.
      return std::make_unique<linuxapp::FrontEndDesktop>(sim);
    };
    context.interrupted = [this] { return interrupted; };
    return linuxapp::RunOrvix(args, context);
  }

  std::string Out() const { return out.str(); }
  std::string Err() const { return err.str(); }

  SimDesktop sim{1920, 1080};
  std::unique_ptr<SimBrowserGame> browser;
  // Set: the desktop is one the user shares (the portal's), and tells
  // whether they have stopped sharing it.
  std::optional<bool> sharingStopped;
  // Set: the desktop binds a stop key with these keys ("": none), and says `stopKeyNote`.
  std::optional<std::string> stopKey;
  std::string stopKeyNote;
  ScratchDirectory config;
  std::ostringstream out, err;
  bool interrupted = false;
  int desktopsOpened = 0;
  std::string noDesktop;         // when set, opening the desktop fails with this reason
  std::string windowIdVariable;  // $WINDOWID
  // By virtual time (the clock starts far from its wrap).
  std::multimap<std::uint32_t, std::function<void()>> actions;

  // The options and the controller's flags are the process's: each test leaves them as it found them.
  ScopedOptions optionsGuard;
  ScopedPlayFlags flagsGuard;
};

// A line of the output that starts with `start`; "" when none does.
inline std::string LineStartingWith(const std::string& text, const std::string& start) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind(start, 0) == 0) return line;
  return "";
}

}  // namespace orvix::testing
