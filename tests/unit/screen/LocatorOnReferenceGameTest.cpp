// The locator and the reader on the reference game in a simulated browser
// window, with the committed templates: window positions and sizes, the number
// displays, a covered display, the zoom reset and the held mouse button.
#include <gtest/gtest.h>

#include <memory>

#include "game/GameLayout.h"
#include "play/ButtonIndex.h"
#include "screen/GameScreen.h"
#include "screen/MatchTolerance.h"
#include "sim/SimBrowserGame.h"
#include "sim/SimDesktop.h"

using namespace orvix;
namespace layout = orvix::refgame::layout;

namespace {

// What the reader should make of the model: the controls, the bet's first
// digit and the play-again button.
std::string ExpectedState(const refgame::GameModel& model) {
  std::string s = model.ControlsLit() ? "XXX" : "...";
  s += std::to_string(model.Bet()).front();
  s += model.PlayAgainOffered() ? 'X' : '.';
  return s;
}

// A dark-style display shows 7 and 8 with glyphs that have no template: the
// reading keeps the other digits.
int DarkReading(int value) {
  int read = 0;
  for (char c : std::to_string(value))
    if (c != '7' && c != '8') read = read * 10 + (c - '0');
  return read;
}

class LocatorOnReferenceGame : public ::testing::Test {
 protected:
  SimBrowserGame& Open(WindowRect outer, refgame::GameModel::Config config = {}, int zoom = 100) {
    browser = std::make_unique<SimBrowserGame>(desktop, outer, config, zoom);
    return *browser;
  }

  // Search cycles until located and confirmed; false when that takes more than `limit`.
  bool Locate(int limit = 8) {
    for (int i = 0; i < limit; ++i) {
      const bool found = game.FindGameArea();
      EXPECT_EQ(GetMatchTolerance(), 0);
      if (found && game.Locator().confirmedWindow == game.gameWindow) return true;
    }
    return false;
  }

  void Wait(std::uint32_t ms) { desktop.Advance(ms); }

  SimDesktop desktop{1920, 1080};
  BmpDirectoryTemplates templates{ORVIX_RES_DIR};
  GameScreen game{desktop, templates};
  std::unique_ptr<SimBrowserGame> browser;
};

TEST_F(LocatorOnReferenceGame, FoundAtSeveralPositionsAndSizes) {
  const WindowRect outers[] = {
      {0, 0, 1024, 768},      // even width
      {13, 7, 1014, 775},     // width 1001
      {300, 120, 1581, 1000}, // width 1281
      {640, 300, 1740, 1060}, // the game in the lower half of the screen
      {5, 400, 806, 1031},    // narrow: the anchor right of the vertical middle line
  };
  for (const WindowRect& outer : outers) {
    SCOPED_TRACE(::testing::Message() << "window " << outer.left << "," << outer.top << " to " << outer.right << ","
                                    << outer.bottom);
    SimDesktop d{1920, 1080};
    GameScreen freshGame{d, templates};
    SimBrowserGame g(d, outer, refgame::GameModel::Config{});
    int calls = 0;
    while (calls < 8 && !(freshGame.FindGameArea() && freshGame.Locator().confirmedWindow == g.Window())) ++calls;
    ASSERT_LT(calls, 8) << outer.left << "," << outer.top;
    EXPECT_EQ((Point{freshGame.anchorX, freshGame.anchorY}), SimBrowserGame::AnchorInWindow());
    EXPECT_EQ(freshGame.Locator().regionCounter, 7);
    EXPECT_EQ(freshGame.ReadState(), ExpectedState(g.Model()));
    EXPECT_EQ(freshGame.ReadTokens(), g.Model().Tokens());
  }
}

TEST_F(LocatorOnReferenceGame, NumbersMatchTheModel) {
  struct Case {
    std::array<int, 3> stops;
    int betOnePresses;
  } cases[] = {
      {{5, 5, 5}, 0},  // 75 tokens won: the dark display's 7 has no glyph
      {{4, 4, 4}, 1},  // 300
      {{0, 0, 3}, 2},  // two cherries: 9
      {{1, 1, 1}, 4},  // 75 again, at bet 5
      {{2, 3, 4}, 3},  // nothing won
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stops " << c.stops[0] << c.stops[1] << c.stops[2] << ", bet one pressed "
                                    << c.betOnePresses << " times");
    SimDesktop d{1920, 1080};
    GameScreen freshGame{d, templates};
    refgame::GameModel::Config config;
    config.startTokens = 1234;
    SimBrowserGame g(d, WindowRect{40, 30, 1240, 1000}, config);
    for (int i = 0; i < c.betOnePresses; ++i) g.Model().PressBetOne(d.TickCount());
    g.Model().RigNextSpin(c.stops);
    g.Model().PressSpin(d.TickCount());
    d.Advance(5000);
    g.Model().Update(d.TickCount());
    std::string state;
    for (int i = 0; i < 8 && state.size() != 5; ++i) state = freshGame.ReadState();
    ASSERT_EQ(state, ExpectedState(g.Model()));
    EXPECT_EQ(freshGame.ReadBet(), g.Model().Bet());
    EXPECT_EQ(freshGame.ReadWin(), DarkReading(g.Model().LastWin())) << g.Model().LastWin();
    EXPECT_EQ(freshGame.ReadTokens(), g.Model().Tokens());
  }
}

TEST_F(LocatorOnReferenceGame, CoveredBetDisplayReadsAsZero) {
  Open(WindowRect{0, 0, 1100, 900});
  browser->Model().PressBetOne(desktop.TickCount());
  ASSERT_TRUE(Locate());
  // A small window (no candidate) over the bet display.
  const Point bet = layout::Offset(Point{layout::kBetArea.left, layout::kBetArea.top}, SimBrowserGame::AnchorInWindow());
  desktop.AddWindow("tooltips_class32", "tip", WindowRect{bet.x - 4, bet.y - 4, bet.x + 30, bet.y + 16});
  EXPECT_EQ(game.ReadState(), "XXX0.");
}

TEST_F(LocatorOnReferenceGame, AtZoom110FoundOnlyAfterTheZoomReset) {
  Open(WindowRect{0, 0, 1200, 950}, refgame::GameModel::Config{}, 110);
  desktop.SetForegroundWindow(browser->Window());
  for (int i = 0; i < 7; ++i) {
    EXPECT_FALSE(game.FindGameArea());
    Wait(400);
  }
  EXPECT_TRUE(desktop.KeyEvents().empty());
  Wait(400);  // 3200 ms since the window was chosen
  EXPECT_FALSE(game.FindGameArea());
  EXPECT_EQ(desktop.KeyEvents().size(), 4u);
  EXPECT_EQ(browser->Zoom(), 100);
  EXPECT_TRUE(Locate());
  EXPECT_EQ(desktop.KeyEvents().size(), 4u);
}

TEST_F(LocatorOnReferenceGame, HeldButtonKeepsTheLastReading) {
  Open(WindowRect{0, 0, 1100, 900});
  ASSERT_TRUE(Locate());
  EXPECT_EQ(game.ReadState(), "XXX1.");
  browser->Model().PressBetOne(desktop.TickCount());
  desktop.SetUserKeyDown(kVkLButton, true);
  EXPECT_EQ(game.ReadState(), "XXX1.");
  desktop.SetUserKeyDown(kVkLButton, false);
  EXPECT_EQ(game.ReadState(), "XXX2.");
}

}  // namespace
