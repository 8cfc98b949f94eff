// The snapshot that takes only what a cycle can read against the one that takes
// the whole window: on the reference game in a simulated browser, both give the
// same anchor, state string, numbers and button points at every cycle, and the
// smaller one is never read outside what it took.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "screen/GameScreen.h"
#include "screen/image/TemplateSource.h"
#include "sim/SimBrowserGame.h"
#include "tests/support/GameReading.h"

using namespace orvix;
using orvix::testing::Read;
using orvix::testing::Reading;

namespace {

class CaptureExtentDifferential : public ::testing::Test {
 protected:
  CaptureExtentDifferential() { wholeGame_.Screen().SetWholeWindowSnapshots(true); }

  void Open(WindowRect outer, refgame::PlayAgainWay way, int zoom = 100) {
    browser_.reset();
    refgame::GameModel::Config c;
    c.seed = 5;
    c.reelTimeMs = 1000;
    c.gameLengthSpins = 2;
    c.playAgainWay = way;
    browser_ = std::make_unique<SimBrowserGame>(desktop_, outer, c, zoom);
    desktop_.SetForegroundWindow(browser_->Window());
  }
  void Close() {
    if (!browser_) return;
    desktop_.Close(browser_->Window());
    browser_.reset();
    for (int i = 0; i < 2; ++i) Cycle();  // both drop the closed window
  }

  // One cycle of each, compared; returns the reading.
  Reading Cycle() {
    const Reading w = Read(wholeGame_);
    const Reading p = Read(partGame_);
    EXPECT_EQ(p.state, w.state);
    EXPECT_EQ(p.anchor, w.anchor);
    EXPECT_EQ(p.region, w.region);
    EXPECT_EQ(p.leftThird, w.leftThird);
    EXPECT_EQ(p.bet, w.bet);
    EXPECT_EQ(p.win, w.win);
    EXPECT_EQ(p.tokens, w.tokens);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(p.buttons[i], w.buttons[i]) << "button " << i;
    const PixelArea miss = partGame_.Screen().LastMissedRead();
    EXPECT_EQ(partGame_.Screen().MissedReads(), 0)
        << "read outside the snapshot: " << miss.left << "," << miss.top << "," << miss.right << "," << miss.bottom;
    if (w.state.size() == 5) ++locatedCycles_;
    return w;
  }
  // Cycles until both have found the game in a window they have confirmed
  // (after a closed window that takes a second pass over the regions).
  Reading CycleUntilLocated() {
    Reading r;
    for (int i = 0; i < 20; ++i) {
      r = Cycle();
      if (r.state.size() == 5 && wholeGame_.Locator().confirmedWindow == browser_->Window()) break;
    }
    EXPECT_EQ(r.state.size(), 5u) << "the game was not found";
    return r;
  }
  // Every look of one game: bets, spinning, a win, and its end with play again.
  // With `whole` false part of the game is off the screen and reads as black (the same in both).
  void PlayThroughAGame(bool whole = true) {
    refgame::GameModel& m = browser_->Model();
    CycleUntilLocated();
    m.PressBetOne(desktop_.TickCount());
    m.PressBetOne(desktop_.TickCount());
    const Reading bet = Cycle();
    if (whole) {
      EXPECT_EQ(bet.state, "XXX3.");
    }
    m.RigNextSpin({4, 4, 4});
    m.PressSpin(desktop_.TickCount());
    Cycle();  // spinning
    desktop_.Advance(1000);
    const Reading afterWin = Cycle();
    if (whole) {
      EXPECT_EQ(afterWin.state, "XXX3.");
      EXPECT_GT(afterWin.win, 0);
    }
    m.RigNextSpin({1, 2, 3});
    m.PressSpin(desktop_.TickCount());
    desktop_.Advance(1000);
    const Reading over = Cycle();
    if (whole) {
      EXPECT_EQ(over.state, "...3X") << "game over, play again offered";
    }
    m.PressPlayAgain(desktop_.TickCount());
    Cycle();
  }

  SimDesktop desktop_{1600, 1000};
  BmpDirectoryTemplates templates_{ORVIX_RES_DIR};
  GameScreen wholeGame_{desktop_, templates_};
  GameScreen partGame_{desktop_, templates_};
  std::unique_ptr<SimBrowserGame> browser_;
  int locatedCycles_ = 0;
};

}  // namespace

TEST_F(CaptureExtentDifferential, SameReadingsAcrossPositionsSizesAndStates) {
  struct Case {
    const char* what;
    WindowRect outer;
    refgame::PlayAgainWay way;
    bool gameOnScreen;
  } cases[] = {
      {"even size at the corner", {0, 0, 1024, 700}, refgame::PlayAgainWay::InGameButton, true},
      {"odd size", {37, 21, 1062, 722}, refgame::PlayAgainWay::LampPanel, true},
      {"wide, game in the left third", {10, 5, 1291, 706}, refgame::PlayAgainWay::LampPanel, true},
      {"odd width, even height", {301, 150, 1326, 850}, refgame::PlayAgainWay::InGameButton, true},
      {"window partly off the left and top", {-40, -30, 1000, 680}, refgame::PlayAgainWay::InGameButton, true},
      {"window partly off the right and bottom", {900, 450, 2001, 1151}, refgame::PlayAgainWay::LampPanel, true},
      {"game partly off the left", {-200, -40, 880, 660}, refgame::PlayAgainWay::LampPanel, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.outer, c.way);
    PlayThroughAGame(c.gameOnScreen);
    Close();
  }
  EXPECT_GT(locatedCycles_, 30);
}

TEST_F(CaptureExtentDifferential, SameReadingsThroughAZoomReset) {
  Open({20, 10, 1120, 710}, refgame::PlayAgainWay::InGameButton, 110);
  for (int i = 0; i < 7; ++i) EXPECT_NE(Cycle().state.size(), 5u) << "not found at 110 %";
  desktop_.Advance(3000);
  CycleUntilLocated();
  EXPECT_EQ(browser_->Zoom(), 100);
  EXPECT_GT(locatedCycles_, 0);
}

TEST_F(CaptureExtentDifferential, SameReadingsWhenTheWindowMovesAndResizesBetweenCycles) {
  Open({0, 0, 1024, 700}, refgame::PlayAgainWay::LampPanel);
  CycleUntilLocated();
  const WindowRect moves[] = {{200, 100, 1224, 800}, {-150, 30, 874, 730}, {-150, 30, 875, 731},
                        {400, 300, 1503, 1002}, {0, 0, 1024, 700}};
  for (const WindowRect& r : moves) {
    SCOPED_TRACE(::testing::Message() << r.left << "," << r.top << "," << r.right << "," << r.bottom);
    desktop_.MoveWindow(browser_->Window(), r);
    Cycle();
    CycleUntilLocated();
  }
  PlayThroughAGame();
}
