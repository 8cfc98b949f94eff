// The search cycle on the simulated desktop with synthetic game pictures.
#include <gtest/gtest.h>

#include "screen/GameScreen.h"
#include "screen/MatchTolerance.h"
#include "sim/SimDesktop.h"
#include "tests/support/LocatorScene.h"

using namespace orvix;
using namespace orvix::testing;

namespace {

class LocatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddAnchorTemplates(templates);
  }

  // A browser window showing the game's anchor element at `anchor` (window coordinates).
  WindowId AddGame(WindowRect rect, Point anchor, const Surroundings& s = {}, const std::string& cls = "Chrome_WidgetWin_1") {
    const WindowId w = desktop.AddWindow(cls, "Corvana - Pogo", rect);
    Paint(w, anchor, s);
    return w;
  }

  void Paint(WindowId w, Point anchor, const Surroundings& s = {}, int id = 998) {
    const WindowRect r = desktop.Get(w).rect;
    CxImage picture = Solid(r.right - r.left, r.bottom - r.top, 0xFFFFFF);
    PaintPrimaryAnchor(picture, templates, id, anchor, s);
    desktop.Get(w).picture = picture;
  }

  void Blank(WindowId w) {
    const WindowRect r = desktop.Get(w).rect;
    desktop.Get(w).picture = Solid(r.right - r.left, r.bottom - r.top, 0xFFFFFF);
  }

  // One search cycle; every way through it leaves the match tolerance at 0.
  bool Cycle() {
    const bool found = game.FindGameArea();
    EXPECT_EQ(GetMatchTolerance(), 0);
    EXPECT_EQ(found, game.IsLocated());
    return found;
  }

  // Calls until found (at most `limit`); the number of the finding call, or 0.
  int CyclesUntilFound(int limit = 12) {
    for (int i = 1; i <= limit; ++i)
      if (Cycle()) return i;
    return 0;
  }

  int Region() const { return game.Locator().regionCounter; }
  Point Anchor() const { return Point{game.anchorX, game.anchorY}; }

  SimDesktop desktop{1920, 1080};
  MemoryTemplates templates;
  GameScreen game{desktop, templates};
};

// A scene of its own for one row of a table: a desktop with one browser window,
// the anchor templates and a GameScreen.
struct RowScene {
  explicit RowScene(WindowRect rect) {
    AddAnchorTemplates(templates);
    window = desktop.AddWindow("Chrome_WidgetWin_1", "Corvana", rect);
  }
  void Show(const CxImage& picture) { desktop.Get(window).picture = picture; }

  SimDesktop desktop;
  MemoryTemplates templates;
  GameScreen game{desktop, templates};
  WindowId window = 0;
};

TEST_F(LocatorTest, WalksTheSixRegionsOnePerCall) {
  // 800 x 600: the quarters meet at x 400 and y 300; the bands are 370..430 and 270..330.
  struct Case {
    Point anchor;
    int findingCall;
  } cases[] = {
      {{100, 100}, 1}, {{600, 100}, 2}, {{100, 450}, 3}, {{600, 450}, 4},
      {{400, 100}, 5},  // straddles the vertical middle line
      {{100, 300}, 6},  // straddles the horizontal middle line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "anchor at " << c.anchor.x << "," << c.anchor.y);
    RowScene row(WindowRect{100, 50, 900, 650});
    CxImage picture = Solid(800, 600, 0xFFFFFF);
    PaintPrimaryAnchor(picture, row.templates, 998, c.anchor);
    row.Show(picture);
    int call = 0;
    for (int i = 1; i <= 7 && !call; ++i) {
      if (row.game.FindGameArea()) call = i;
      EXPECT_EQ(row.game.Locator().regionCounter, i);
    }
    EXPECT_EQ(call, c.findingCall);
    EXPECT_EQ(row.game.anchorX, c.anchor.x);
    EXPECT_EQ(row.game.anchorY, c.anchor.y);
    EXPECT_EQ(row.game.AnchorTemplateId(), 998);
  }
}

TEST_F(LocatorTest, WithoutAGameTheRegionsCycleAndTheAnchorStaysClear) {
  const WindowId w = desktop.AddWindow("Chrome_WidgetWin_1", "Corvana", WindowRect{0, 0, 800, 600});
  std::vector<int> regions;
  for (int i = 0; i < 8; ++i) {
    EXPECT_FALSE(Cycle());
    regions.push_back(Region());
  }
  EXPECT_EQ(regions, (std::vector<int>{1, 2, 3, 4, 5, 6, 1, 2}));
  EXPECT_EQ(game.gameWindow, w);
  EXPECT_EQ(Anchor(), Point{});
  EXPECT_EQ(game.AnchorTemplateId(), 0);
}

TEST_F(LocatorTest, AfterAFindOnlyTheSquareUntilASearchFails) {
  const WindowId w = AddGame(WindowRect{200, 100, 1000, 700}, Point{600, 450});
  EXPECT_EQ(CyclesUntilFound(), 4);
  EXPECT_TRUE(Cycle());
  EXPECT_EQ(Region(), 7);
  EXPECT_EQ(game.Locator().confirmedWindow, w);

  desktop.MoveWindow(w, WindowRect{250, 130, 1050, 730});  // moved, same size
  EXPECT_TRUE(Cycle());
  EXPECT_EQ(Region(), 7);
  EXPECT_EQ(Anchor(), (Point{600, 450}));

  Blank(w);
  EXPECT_FALSE(Cycle());
  EXPECT_EQ(Region(), 7);
  EXPECT_FALSE(Cycle());
  EXPECT_EQ(Region(), 1);
}

TEST_F(LocatorTest, AOnePixelResizeRestartsTheCycleInTheSameCall) {
  for (WindowRect resized : {WindowRect{200, 100, 1001, 700}, WindowRect{200, 100, 1000, 699}}) {
    SCOPED_TRACE(::testing::Message() << "resized to " << resized.right - resized.left << " x "
                                      << resized.bottom - resized.top);
    RowScene row(WindowRect{200, 100, 1000, 700});
    CxImage picture = Solid(801, 601, 0xFFFFFF);
    PaintPrimaryAnchor(picture, row.templates, 998, Point{600, 450});
    row.Show(picture);
    for (int i = 0; i < 4; ++i) row.game.FindGameArea();
    ASSERT_TRUE(row.game.FindGameArea());
    ASSERT_EQ(row.game.Locator().regionCounter, 7);
    row.desktop.MoveWindow(row.window, resized);
    EXPECT_FALSE(row.game.FindGameArea());
    EXPECT_EQ(row.game.Locator().regionCounter, 1);
    EXPECT_EQ(row.game.anchorX, 0);
    EXPECT_EQ(GetMatchTolerance(), 0);
  }
}

TEST_F(LocatorTest, SquareSearchFollowsTheGameWithinTheWindow) {
  const WindowId w = AddGame(WindowRect{0, 0, 800, 600}, Point{100, 100});
  ASSERT_EQ(CyclesUntilFound(), 1);
  Paint(w, Point{120, 90});  // within 25 pixels: still in the square
  EXPECT_TRUE(Cycle());
  EXPECT_EQ(Anchor(), (Point{120, 90}));
  EXPECT_EQ(game.buttonPoints[0], (Point{112, 381}));
}

TEST_F(LocatorTest, ConfirmationFailsWhenAnotherWindowCoversTheAnchor) {
  const WindowId browser = AddGame(WindowRect{100, 100, 900, 700}, Point{100, 100});
  ASSERT_TRUE(Cycle());
  EXPECT_EQ(game.Locator().confirmedWindow, 0u);
  // A small window over the anchor's screen point (200, 200); not itself a candidate.
  const WindowId cover = desktop.AddWindow("Notepad", "note", WindowRect{190, 190, 260, 260});
  EXPECT_FALSE(Cycle());
  EXPECT_EQ(game.gameWindow, 0u);
  EXPECT_EQ(game.Locator().confirmedWindow, 0u);
  EXPECT_EQ(Anchor(), Point{});
  desktop.Close(cover);
  // A fresh search; the failed call left the region counter at 1, so region 1 comes round again last.
  EXPECT_EQ(CyclesUntilFound(), 6);
  EXPECT_TRUE(Cycle());
  EXPECT_EQ(game.Locator().confirmedWindow, browser);
}

TEST_F(LocatorTest, TheConfirmedWindowIsKeptWhateverLiesAbove) {
  const WindowId browser = AddGame(WindowRect{0, 0, 800, 600}, Point{100, 100});
  ASSERT_TRUE(Cycle());
  ASSERT_TRUE(Cycle());
  ASSERT_EQ(game.Locator().confirmedWindow, browser);
  // A higher candidate that leaves the game's anchor uncovered.
  desktop.AddWindow("MozillaWindowClass", "Other page", WindowRect{300, 0, 1200, 700});
  EXPECT_TRUE(Cycle());
  EXPECT_EQ(game.gameWindow, browser);
}

TEST_F(LocatorTest, TheHigherOfTwoBrowserWindowsIsChosenAndTheOtherNotSearched) {
  const WindowId lower = AddGame(WindowRect{0, 0, 800, 600}, Point{100, 100});
  const WindowId upper = AddGame(WindowRect{900, 0, 1700, 600}, Point{600, 450});
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Cycle());
    EXPECT_EQ(game.gameWindow, upper);
  }
  EXPECT_TRUE(Cycle());
  EXPECT_TRUE(Cycle());
  EXPECT_EQ(game.Locator().confirmedWindow, upper);
  desktop.RaiseToTop(lower);
  EXPECT_TRUE(Cycle());  // confirmed: the locator stays with it
  EXPECT_EQ(game.gameWindow, upper);
}

TEST_F(LocatorTest, TheOwnMainWindowIsNeverChosen) {
  const WindowId browser = AddGame(WindowRect{0, 0, 800, 600}, Point{100, 100});
  const WindowId own = AddGame(WindowRect{900, 0, 1700, 600}, Point{100, 100}, {}, "OrvixMain");
  game.SetOwnMainWindow(own);
  EXPECT_TRUE(Cycle());
  EXPECT_EQ(game.gameWindow, browser);
}

TEST_F(LocatorTest, AClosedConfirmedWindowIsDroppedThenAFreshSearchStarts) {
  const WindowId second = AddGame(WindowRect{900, 0, 1700, 600}, Point{100, 100});
  const WindowId first = AddGame(WindowRect{0, 0, 800, 600}, Point{100, 100});
  ASSERT_TRUE(Cycle());
  ASSERT_TRUE(Cycle());
  ASSERT_EQ(game.Locator().confirmedWindow, first);
  desktop.Get(first).minimized = true;
  EXPECT_FALSE(Cycle());
  EXPECT_EQ(game.Locator().confirmedWindow, 0u);
  EXPECT_EQ(Anchor(), Point{});
  EXPECT_TRUE(Cycle());
  EXPECT_EQ(game.gameWindow, second);
  EXPECT_EQ(Region(), 1);
}

TEST_F(LocatorTest, NoCandidateClearsTheAnchorAndLeavesTheCycleAlone) {
  const WindowId w = AddGame(WindowRect{0, 0, 800, 600}, Point{100, 100});
  ASSERT_TRUE(Cycle());
  const PixelArea taken = game.Screen().SnapshotArea();
  desktop.Close(w);
  EXPECT_FALSE(Cycle());
  EXPECT_EQ(Anchor(), Point{});
  EXPECT_FALSE(game.HasGameWindow());
  EXPECT_EQ(Region(), 1);
  EXPECT_EQ(game.Screen().SnapshotArea(), taken) << "the snapshot is left alone";
  EXPECT_TRUE(game.Screen().Snapshot().IsValid());
}

TEST_F(LocatorTest, HeldPrimaryButtonChangesNothing) {
  struct Case {
    bool swapped;
    int key;
    bool held;
  } cases[] = {{false, kVkLButton, true}, {false, kVkRButton, false}, {true, kVkRButton, true},
               {true, kVkLButton, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.key == kVkLButton ? "left" : "right") << " button down, buttons "
                                      << (c.swapped ? "swapped" : "not swapped"));
    RowScene row(WindowRect{0, 0, 800, 600});
    CxImage picture = Solid(800, 600, 0xFFFFFF);
    PaintPrimaryAnchor(picture, row.templates, 998, Point{600, 100});
    row.Show(picture);
    ASSERT_FALSE(row.game.FindGameArea());
    ASSERT_TRUE(row.game.FindGameArea());  // region 2
    ASSERT_TRUE(row.game.FindGameArea());  // region 7
    const PixelArea taken = row.game.Screen().SnapshotArea();
    row.desktop.SetSwapButtons(c.swapped);
    row.desktop.SetUserKeyDown(c.key, true);
    row.desktop.MoveWindow(row.window, WindowRect{0, 0, 700, 600});  // would clear the find and restart the cycle
    const MatchToleranceScope before(9);
    const bool result = row.game.FindGameArea();
    if (c.held) {
      EXPECT_TRUE(result);
      EXPECT_EQ(row.game.Locator().regionCounter, 7);
      EXPECT_EQ(row.game.Screen().SnapshotArea(), taken);
      EXPECT_EQ(GetMatchTolerance(), 9);
      EXPECT_EQ(row.game.anchorX, 600);
    } else {
      EXPECT_FALSE(result);
      EXPECT_EQ(row.game.Locator().regionCounter, 1);
      EXPECT_EQ(row.game.Screen().SnapshotArea().right, 700) << "refreshed from the narrower window";
      EXPECT_EQ(GetMatchTolerance(), 0);
    }
  }
}

// One template pasted at (100, 100) over its surroundings, its colours off by `shift`.
TEST_F(LocatorTest, PrimaryFindsAreConfirmedByTheirSurroundingsAndEachTemplateHasItsTolerance) {
  struct Case {
    const char* name;
    int id, shift;
    Surroundings s;
    bool found;
  } cases[] = {
      {"dark and orange below", 998, 0, {}, true},
      {"black and orange above", 998, 0, {0x000000, 106 * 19, false, true}, true},
      {"dark within 5", 998, 0, {0x262626}, true},
      {"dark off by 6", 998, 0, {0x272727}, false},
      {"fifty dark pixels", 998, 0, {kAnchorDarkColour, 50}, true},
      {"forty-nine dark pixels", 998, 0, {kAnchorDarkColour, 49}, false},
      {"orange within the match tolerance", 998, 0, {kAnchorDarkColour, 106 * 19, true, false, 35}, true},
      {"orange off by 36", 998, 0, {kAnchorDarkColour, 106 * 19, true, false, 36}, false},
      {"no orange", 998, 0, {kAnchorDarkColour, 106 * 19, false, false}, false},
      {"grey panel", 998, 0, {0x404040}, false},
      {"998 off by 35", 998, 35, {}, true},
      {"998 off by 36", 998, 36, {}, false},
      {"997 off by 35", 997, 35, {}, true},
      {"996 exact", 996, 0, {}, true},
      {"fallback 157 off by 25", 157, 25, {}, true},
      {"fallback 157 off by 26", 157, 26, {}, false},
      {"fallback 193 off by 25", 193, 25, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RowScene row(WindowRect{0, 0, 800, 600});
    CxImage picture = Solid(800, 600, 0xFFFFFF);
    PaintSurroundings(picture, Point{100, 100}, c.s);
    PasteCentred(picture, row.templates.images.at(c.id), Point{100, 100}, c.shift);
    row.Show(picture);
    EXPECT_EQ(row.game.FindGameArea(), c.found);
    EXPECT_EQ(GetMatchTolerance(), 0);
    EXPECT_EQ(row.game.AnchorTemplateId(), c.found ? c.id : 0);
  }
}

TEST_F(LocatorTest, FailedChecksGoStraightToTheFallbackTemplates) {
  const WindowId w = desktop.AddWindow("Chrome_WidgetWin_1", "Corvana", WindowRect{0, 0, 800, 600});
  CxImage picture = Solid(800, 600, 0xFFFFFF);
  PasteCentred(picture, templates.images.at(998), Point{60, 60});  // bare: its checks fail
  PaintPrimaryAnchor(picture, templates, 997, Point{100, 200});    // would pass, but is never tried
  PasteCentred(picture, templates.images.at(193), Point{300, 250});
  desktop.Get(w).picture = picture;
  templates.loads.clear();
  EXPECT_TRUE(Cycle());
  EXPECT_EQ(templates.loads, (std::vector<int>{998, 157, 193}));
  EXPECT_EQ(Anchor(), (Point{300, 250}));
  EXPECT_EQ(game.AnchorTemplateId(), 193);
  EXPECT_EQ(game.Locator().lastFound, (Point{300, 250}));
}

TEST_F(LocatorTest, LeftThirdFlagOnlyForConfirmedPrimaryFindsLeftOfAThird) {
  struct Case {
    int id, x;
    bool leftThird;
  } cases[] = {{998, 299, true}, {998, 300, false}, {997, 120, true}, {157, 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.id << " at x " << c.x);
    RowScene row(WindowRect{0, 0, 900, 600});  // W / 3 = 300
    CxImage picture = Solid(900, 600, 0xFFFFFF);
    PaintPrimaryAnchor(picture, row.templates, c.id, Point{c.x, 100});
    row.Show(picture);
    ASSERT_TRUE(row.game.FindGameArea());
    EXPECT_EQ(row.game.IsLeftThird(), c.leftThird);
    row.Show(Solid(900, 600, 0xFFFFFF));
    EXPECT_FALSE(row.game.FindGameArea());
    EXPECT_FALSE(row.game.IsLeftThird());
  }
}

TEST_F(LocatorTest, LocatedNeedsBothAnchorCoordinates) {
  struct Case {
    WindowId window;
    int x, y;
    bool located;
  } cases[] = {{7, 5, 5, true}, {7, 0, 5, false}, {7, 5, 0, false}, {0, 5, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "window " << c.window << ", anchor " << c.x << "," << c.y);
    game.gameWindow = c.window;
    game.anchorX = c.x;
    game.anchorY = c.y;
    EXPECT_EQ(game.IsLocated(), c.located);
  }
}

// --- the zoom reset ---

class ZoomResetTest : public LocatorTest {
 protected:
  std::vector<KeyInput> Keys() const { return desktop.KeyEvents(); }
};

const std::vector<KeyInput> kCtrlZero = {
    {kVkControl, 0, 0, 0, 0}, {kVk0, 0, 0, 0, 0}, {kVk0, 0, kKeyUp, 0, 0}, {kVkControl, 0, kKeyUp, 0, 0}};

TEST_F(ZoomResetTest, SentOnceThreeSecondsAfterChoosingWhileInFront) {
  const WindowId browser = AddGame(WindowRect{0, 0, 800, 600}, Point{100, 100});
  const WindowId other = desktop.AddWindow("Notepad", "note", WindowRect{1000, 0, 1100, 100});
  desktop.SetForegroundWindow(browser);
  Cycle();
  EXPECT_TRUE(game.IsZoomResetPending());
  desktop.Advance(2999);
  Cycle();
  EXPECT_TRUE(Keys().empty());
  desktop.SetForegroundWindow(other);
  desktop.Advance(1);
  Cycle();
  EXPECT_TRUE(Keys().empty());
  EXPECT_TRUE(game.IsZoomResetPending());
  desktop.SetForegroundWindow(browser);
  Cycle();
  EXPECT_EQ(Keys(), kCtrlZero);
  EXPECT_FALSE(game.IsZoomResetPending());
  ASSERT_EQ(desktop.events.size(), 4u);  // four separate input calls
  desktop.Advance(60000);
  for (int i = 0; i < 5; ++i) Cycle();
  EXPECT_EQ(Keys().size(), 4u);
}

TEST_F(ZoomResetTest, DueAcrossTheWrapOfTheTickCount) {
  const WindowId browser = AddGame(WindowRect{0, 0, 800, 600}, Point{100, 100});
  desktop.SetForegroundWindow(browser);
  desktop.SetTick(0xFFFFFC00u);
  Cycle();
  desktop.SetTick(1999);  // 1024 + 1999 = 3023 ms later
  Cycle();
  EXPECT_EQ(Keys(), kCtrlZero);
}

TEST_F(ZoomResetTest, PendingAgainForEachNewlyChosenWindow) {
  const WindowId second = AddGame(WindowRect{900, 0, 1700, 600}, Point{100, 100});
  const WindowId first = AddGame(WindowRect{0, 0, 800, 600}, Point{100, 100});
  desktop.SetForegroundWindow(first);
  Cycle();
  desktop.Advance(3000);
  Cycle();
  ASSERT_EQ(Keys().size(), 4u);
  desktop.Close(first);
  desktop.SetForegroundWindow(second);
  Cycle();  // drops the confirmed window
  Cycle();  // chooses the second
  EXPECT_EQ(game.gameWindow, second);
  EXPECT_TRUE(game.IsZoomResetPending());
  desktop.Advance(3000);
  Cycle();
  EXPECT_EQ(Keys().size(), 8u);
}

}  // namespace
