// The program's own locator and reader on the reference game in a simulated
// browser: every look of the game reads as the state it is, and the clicks of a
// press list land on the game's buttons.
#include <gtest/gtest.h>

#include "game/GameLayout.h"
#include "screen/GameScreen.h"
#include "play/PlayFlags.h"
#include "screen/image/TemplateSource.h"
#include "sim/SimBrowserGame.h"
#include "tests/support/ScopedPlayFlags.h"

using namespace orvix;
namespace layout = orvix::refgame::layout;

namespace {

refgame::GameModel::Config Config(refgame::PlayAgainWay way, int spins = 0) {
  refgame::GameModel::Config c;
  c.seed = 3;
  c.reelTimeMs = 1000;
  c.gameLengthSpins = spins;
  c.playAgainWay = way;
  return c;
}

class ReferenceGameReading : public ::testing::Test {
 protected:
  void Open(WindowRect outer, refgame::GameModel::Config config, int zoom = 100) {
    browser_ = std::make_unique<SimBrowserGame>(desktop_, outer, config, zoom);
    desktop_.SetForegroundWindow(browser_->Window());
  }
  // Reads until the locator has walked its regions far enough to find the game.
  std::string Read() {
    std::string state;
    for (int call = 0; call < 7; ++call) {
      state = game_.ReadState();
      if (state.size() == 5) break;
    }
    return state;
  }
  Point Anchor() const { return SimBrowserGame::AnchorInWindow(); }

  SimDesktop desktop_;
  BmpDirectoryTemplates templates_{ORVIX_RES_DIR};
  GameScreen game_{desktop_, templates_};
  std::unique_ptr<SimBrowserGame> browser_;
};

}  // namespace

TEST_F(ReferenceGameReading, EachLookReadsAsItsState) {
  Open({40, 30, 1064, 670}, Config(refgame::PlayAgainWay::InGameButton, 2));
  refgame::GameModel& m = browser_->Model();
  EXPECT_EQ(Read(), "XXX1.");
  EXPECT_EQ(game_.anchorX, Anchor().x);
  EXPECT_EQ(game_.anchorY, Anchor().y);
  EXPECT_EQ(game_.AnchorTemplateId(), 157);
  EXPECT_EQ(game_.ReadTokens(), 100);

  m.PressBetOne(desktop_.TickCount());
  m.PressBetOne(desktop_.TickCount());
  EXPECT_EQ(Read(), "XXX3.");
  m.PressBetOne(desktop_.TickCount());
  m.PressBetOne(desktop_.TickCount());
  EXPECT_EQ(Read(), "XXX5.");

  m.RigNextSpin({4, 4, 4});
  m.PressSpin(desktop_.TickCount());
  EXPECT_EQ(Read(), "...5.");
  EXPECT_EQ(game_.AnchorTemplateId(), 193);
  desktop_.Advance(1000);
  EXPECT_EQ(Read(), "XXX5.");
  EXPECT_EQ(game_.ReadWin(), 750 % 100);  // the LCD's digits have no 7: "750" reads as 50
  EXPECT_EQ(game_.ReadTokens(), 845);

  m.RigNextSpin({1, 2, 3});
  m.PressSpin(desktop_.TickCount());
  desktop_.Advance(1000);
  EXPECT_EQ(Read(), "...5X");
  EXPECT_EQ(game_.buttonPoints[4], layout::Offset(layout::kPlayAgainPoint, Anchor()));
  EXPECT_FALSE(game_.IsLeftThird());
}

TEST_F(ReferenceGameReading, EachControlIsReadAtItsOwnPosition) {
  // A machine that keeps one control dark at the top bet.
  struct Case {
    std::array<bool, 3> litAtTopBet;
    const char* state;
  } cases[] = {{{false, true, true}, ".XX5."}, {{true, false, true}, "X.X5."}, {{true, true, false}, "XX.5."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    refgame::GameModel::Config config = Config(refgame::PlayAgainWay::InGameButton);
    config.startBet = 5;
    config.litAtTopBet = c.litAtTopBet;
    Open({40, 30, 1064, 670}, config);
    EXPECT_EQ(Read(), c.state);
    desktop_.Close(browser_->Window());
    for (int i = 0; i < 2; ++i) game_.ReadState();  // drop the closed window
  }
}

TEST_F(ReferenceGameReading, PlayAgainBesideTheLampIsFoundThroughTheLamp) {
  for (auto [width, leftThird] : {std::pair{1280, true}, std::pair{1024, false}}) {
    SCOPED_TRACE(width);
    Open({0, 0, width, 700}, Config(refgame::PlayAgainWay::LampPanel, 1));
    browser_->Model().PressSpin(desktop_.TickCount());
    desktop_.Advance(1000);
    EXPECT_EQ(Read(), "...1X");
    EXPECT_EQ(game_.AnchorTemplateId(), 998);
    EXPECT_EQ(game_.IsLeftThird(), leftThird);
    EXPECT_EQ(game_.buttonPoints[4], layout::Offset(layout::kPanelPlayAgainOffset, Anchor()));
    desktop_.Close(browser_->Window());
    for (int i = 0; i < 2; ++i) game_.ReadState();  // drop the closed window
  }
}

TEST_F(ReferenceGameReading, PressesLandOnTheGamesButtons) {
  Open({60, 40, 1084, 680}, Config(refgame::PlayAgainWay::InGameButton, 1));
  ASSERT_EQ(Read(), "XXX1.");
  const orvix::testing::ScopedPlayFlags autoPlay(PlayFlags{.running = true});
  game_.PlayPresses({1, 1, 0});
  EXPECT_EQ(browser_->Model().Bet(), 3);
  EXPECT_TRUE(browser_->Model().Spinning());
  ASSERT_EQ(browser_->Clicks().size(), 3u);
  EXPECT_EQ(browser_->Clicks()[2].button, 0);
  desktop_.Advance(1000);
  EXPECT_EQ(Read(), "...3X");
  game_.PlayPresses({4});
  EXPECT_FALSE(browser_->Model().PlayAgainOffered());
  EXPECT_EQ(Read(), "XXX3.");
}

TEST_F(ReferenceGameReading, AZoomedGameIsFoundOnceTheLocatorResetsTheZoom) {
  Open({0, 0, 1100, 700}, Config(refgame::PlayAgainWay::InGameButton), 125);
  for (int call = 0; call < 7; ++call) EXPECT_FALSE(game_.FindGameArea());
  desktop_.Advance(3000);
  game_.FindGameArea();  // sends Ctrl+0
  EXPECT_EQ(browser_->Zoom(), 100);
  EXPECT_EQ(Read(), "XXX1.");
}
