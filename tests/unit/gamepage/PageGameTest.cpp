// The page's game against the game host's: the same pixels where the host's
// content area shows the game, the same buttons under the same points, the
// same log lines.
#include "gamepage/PageGame.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/BrowserFrame.h"
#include "game/GameLayout.h"

using namespace orvix;
using namespace orvix::refgame;
using orvix::gamepage::PageGame;

namespace {

// The game's top-left pixel in the game host's window (its content area starts
// at the page origin, the game lies in the page at kGameInPage).
const Point kGameInHost{BrowserFrame::kPageOrigin.x + BrowserFrame::kGameInPage.x,
                        BrowserFrame::kPageOrigin.y + BrowserFrame::kGameInPage.y};
constexpr int kHostWidth = 1024;  // the game host's default window
constexpr int kHostHeight = 660;

Point InHost(Point canvas) { return Point{canvas.x + kGameInHost.x, canvas.y + kGameInHost.y}; }
Point OnCanvas(Point fromAnchor) { return layout::Offset(fromAnchor, layout::kAnchorInCanvas); }

// The host's window picture cut to the game, as RGBA.
std::vector<std::uint8_t> HostGamePixels(const BrowserGameSession& host, std::uint32_t nowMs) {
  CxImage window;
  host.Render(kHostWidth, kHostHeight, nowMs, window);
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < layout::kCanvasHeight; ++y) {
    const std::uint8_t* bgr = window.Row(kGameInHost.y + y) + 3 * kGameInHost.x;
    for (int x = 0; x < layout::kCanvasWidth; ++x)
      rgba.insert(rgba.end(), {bgr[3 * x + 2], bgr[3 * x + 1], bgr[3 * x], 255});
  }
  return rgba;
}

struct PagePair {
  explicit PagePair(const GameModel::Config& config)
      : page(config), host(config, 100, [this](const std::string& line) { hostLog.push_back(line); }) {}
  std::vector<std::string> hostLog;
  PageGame page;
  BrowserGameSession host;
};

}  // namespace

TEST(PageGame, FramesAreWhatTheGameHostsContentAreaShows) {
  GameModel::Config config;
  config.seed = 7;
  config.startTokens = 40;
  config.reelTimeMs = 1000;
  PagePair game(config);
  ASSERT_EQ(PageGame::Width(), layout::kCanvasWidth);
  ASSERT_EQ(PageGame::Height(), layout::kCanvasHeight);
  const std::vector<std::uint8_t> start = game.page.Frame(0);
  EXPECT_EQ(start, HostGamePixels(game.host, 0)) << "at the start";
  const Point spin = OnCanvas(layout::kSpinPoint);
  ASSERT_EQ(game.page.Click(spin, 10), 0);
  ASSERT_EQ(game.host.Click(InHost(spin), 10), 0);
  for (const std::uint32_t at : {300u, 777u, 1200u}) {
    game.page.Tick(at);
    game.host.Tick(at);
    const std::vector<std::uint8_t> frame = game.page.Frame(at);
    EXPECT_NE(frame, start) << "at " << at << " ms the reels have moved";
    EXPECT_EQ(frame, HostGamePixels(game.host, at)) << "at " << at << " ms";
  }
}

TEST(PageGame, ClicksHitTheHostsButtonsAndLogTheSameLinesAtCanvasPoints) {
  struct Case {
    Point fromAnchor;
    int button;
  } cases[] = {
      {layout::kSpinPoint, 0},
      {layout::kBetOnePoint, 1},
      {layout::kBetMaxPoint, 2},
      {{layout::kSpinButton.left, layout::kSpinButton.top}, 0},
      {{layout::kSpinButton.right, layout::kSpinButton.bottom}, 0},
      {{layout::kSpinButton.left - 1, layout::kSpinButton.top}, -1},
      {{layout::kBetOneButton.right, layout::kBetOneButton.bottom + 1}, -1},
      {layout::kPlayAgainPoint, -1},  // no game over yet
      {{-layout::kAnchorInCanvas.x, -layout::kAnchorInCanvas.y}, -1},
  };
  for (const Case& c : cases) {
    GameModel::Config config;
    config.reelTimeMs = 100;
    PagePair game(config);
    const Point canvas = OnCanvas(c.fromAnchor);
    SCOPED_TRACE("canvas point " + std::to_string(canvas.x) + "," + std::to_string(canvas.y));
    EXPECT_EQ(game.host.Click(InHost(canvas), 50), c.button);
    EXPECT_EQ(game.page.Click(canvas, 50), c.button);
    game.host.Tick(400);
    game.page.Tick(400);
    std::vector<std::string> expected = game.hostLog;
    ASSERT_FALSE(expected.empty());
    expected[0] = "click x=" + std::to_string(canvas.x) + " y=" + std::to_string(canvas.y) + " button=" + std::to_string(c.button);
    EXPECT_EQ(game.page.TakeLog(), expected);
    EXPECT_TRUE(game.page.TakeLog().empty()) << "each line is taken once";
  }
}

TEST(PageGame, PlayAgainIsClickedWhereTheHostOffersIt) {
  // One spin per game; the ways alternate: the in-game button, then the panel.
  GameModel::Config config;
  config.reelTimeMs = 100;
  config.gameLengthSpins = 1;
  config.playAgainWay = PlayAgainWay::Alternate;
  PagePair game(config);
  std::uint32_t now = 10;
  for (const Point playAgain : {layout::kPlayAgainPoint, layout::kPanelPlayAgainOffset}) {
    const Point spin = OnCanvas(layout::kSpinPoint);
    EXPECT_EQ(game.page.Click(spin, now), 0);
    EXPECT_EQ(game.host.Click(InHost(spin), now), 0);
    now += 200;
    game.page.Tick(now);
    game.host.Tick(now);
    EXPECT_EQ(game.page.Click(OnCanvas(playAgain), now), 4);
    EXPECT_EQ(game.host.Click(InHost(OnCanvas(playAgain)), now), 4);
    now += 10;
  }
  std::vector<std::string> pageLog = game.page.TakeLog();
  ASSERT_EQ(pageLog.size(), game.hostLog.size());
  int playAgains = 0;
  for (std::size_t i = 0; i < pageLog.size(); ++i) {
    if (pageLog[i].rfind("click ", 0) == 0) continue;  // canvas points against window points
    EXPECT_EQ(pageLog[i], game.hostLog[i]);
    playAgains += pageLog[i].rfind("playagain ", 0) == 0;
  }
  EXPECT_EQ(playAgains, 2);
}
