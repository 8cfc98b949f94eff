// The reference game in a Chromium window on the simulated desktop, with the
// real templates and the game screen that looks for it.
#pragma once
#include <memory>

#include "screen/GameScreen.h"
#include "screen/image/TemplateSource.h"
#include "sim/SimBrowserGame.h"
#include "sim/SimDesktop.h"

namespace orvix::testing {

struct BrowserGameScene {
  // Seed 11, 4321 tokens, reels of 1 s; the window in front at `zoomPercent`.
  explicit BrowserGameScene(int zoomPercent = 100) {
    refgame::GameModel::Config config;
    config.seed = 11;
    config.startTokens = 4321;
    config.reelTimeMs = 1000;
    browser = std::make_unique<SimBrowserGame>(desktop, WindowRect{30, 20, 1230, 900}, config, zoomPercent);
    desktop.SetForegroundWindow(browser->Window());
  }

  // Search cycles 400 ms apart (the search timer runs every 500 ms), past the
  // zoom reset at 3 s, until located and confirmed; false when not within
  // `limit` cycles.
  bool Locate(int limit) {
    for (int i = 0; i < limit; ++i) {
      if (game.FindGameArea() && game.Locator().confirmedWindow == game.gameWindow) return true;
      desktop.Advance(400);
    }
    return false;
  }

  SimDesktop desktop{1920, 1080};
  BmpDirectoryTemplates templates{ORVIX_RES_DIR};
  GameScreen game{desktop, templates};
  std::unique_ptr<SimBrowserGame> browser;
};

}  // namespace orvix::testing
