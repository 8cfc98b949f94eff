// The reference game's pictures against the templates cut from them: the anchor
// paths, the control probes, play again both ways, the numbers, and zoom.
#include <gtest/gtest.h>

#include "game/BrowserFrame.h"
#include "game/DigitFont.h"
#include "game/GameLayout.h"
#include "game/GameRenderer.h"
#include "tests/support/GameReadingSupport.h"

using namespace orvix;
using namespace orvix::refgame;
using namespace orvix::testing;

namespace {

struct Window {
  CxImage picture;
  int width, height;
};

Window BrowserWith(const GameView& view, int width = 1024, int height = 640, int zoom = 100) {
  Window w{CxImage{}, width, height};
  BrowserFrame::Render(view, BrowserLook{}, width, height, zoom, w.picture);
  return w;
}

GameView Ready() { return GameView{}; }
GameView Spinning() {
  GameView v;
  v.spinning = true;
  v.reelShift = {37, 150, 222};
  return v;
}
GameView Winning() {
  GameView v;
  v.stops = {4, 4, 4};
  v.lastWin = 450;
  return v;
}
GameView BetFive() {
  GameView v;
  v.bet = 5;
  return v;
}
GameView Over(PlayAgainWay way) {
  GameView v;
  v.tokens = 0;
  v.playAgainShown = true;
  v.playAgainWay = way;
  return v;
}

}  // namespace

TEST(ReferenceGame, EveryRegionThatFindsTheGameFindsTheAnchor) {
  const Point anchor = BrowserFrame::AnchorInWindow();
  struct Case {
    const char* name;
    GameView view;
    int primaryId;       // found first around the lamp
    bool confirmed;      // the primary find passes the colour checks
    int fallbackId;      // the fallback that sets the anchor otherwise
  } cases[] = {
      {"ready", Ready(), 998, false, 157},
      {"bet 5", BetFive(), 998, false, 157},
      {"spinning", Spinning(), 997, false, 193},
      {"win shown", Winning(), 996, false, 157},
      {"play again in game", Over(PlayAgainWay::InGameButton), 998, false, 157},
      {"play again by the lamp", Over(PlayAgainWay::LampPanel), 998, true, 0},
  };
  for (const Case& c : cases) {
    for (auto [w, h] : {std::pair{1024, 640}, std::pair{1280, 800}, std::pair{700, 560}}) {
      const Window win = BrowserWith(c.view, w, h);
      int finds = 0;
      for (const PixelArea& region : Regions(w, h)) {
        const AnchorSearch s = SearchAnchor(win.picture, region, w);
        if (!s.found) {
          EXPECT_EQ(s.primaryId, 0) << c.name << ": a primary template found away from the game";
          continue;
        }
        ++finds;
        EXPECT_EQ(s.anchor, anchor) << c.name << " " << w << "x" << h;
        EXPECT_EQ(s.primaryId, c.primaryId) << c.name;
        EXPECT_EQ(s.primaryPoint, anchor) << c.name;
        EXPECT_EQ(s.primaryConfirmed, c.confirmed) << c.name;
        EXPECT_EQ(s.fallbackId, c.fallbackId) << c.name;
      }
      EXPECT_GT(finds, 0) << c.name << " " << w << "x" << h;
    }
  }
}

TEST(ReferenceGame, LampPanelFindSetsTheLeftThirdOnlyInWideWindows) {
  const Point anchor = BrowserFrame::AnchorInWindow();
  for (auto [w, leftThird] : {std::pair{1280, true}, std::pair{3 * anchor.x + 3, true}, std::pair{3 * anchor.x, false}, std::pair{1024, false}}) {
    const Window win = BrowserWith(Over(PlayAgainWay::LampPanel), w, 640);
    const AnchorSearch s = SearchAnchor(win.picture, {anchor.x - 25, anchor.y - 25, anchor.x + 25, anchor.y + 25}, w);
    ASSERT_TRUE(s.primaryConfirmed) << w;
    EXPECT_EQ(s.leftThird, leftThird) << w;
    // A fallback find never counts as left third, even in a wide window.
    const AnchorSearch ordinary = SearchAnchor(BrowserWith(Ready(), w, 640).picture, {anchor.x - 25, anchor.y - 25, anchor.x + 25, anchor.y + 25}, w);
    EXPECT_TRUE(ordinary.found);
    EXPECT_FALSE(ordinary.leftThird);
  }
}

TEST(ReferenceGame, ProbesReadEachState) {
  const Point anchor = BrowserFrame::AnchorInWindow();
  using namespace layout;
  struct Case {
    const char* name;
    GameView view;
    const char* lit;  // spin, bet one, bet max, play again
    Point point4;
  } cases[] = {
      {"ready", Ready(), "XXX.", kPlayAgainPoint},
      {"bet 5", BetFive(), "XXX.", kPlayAgainPoint},
      {"spinning", Spinning(), "....", kPlayAgainPoint},
      {"win shown", Winning(), "XXX.", kPlayAgainPoint},
      {"play again in game", Over(PlayAgainWay::InGameButton), "...X", kPlayAgainPoint},
      {"play again by the lamp", Over(PlayAgainWay::LampPanel), "...X", kPanelPlayAgainOffset},
  };
  for (const Case& c : cases) {
    const Window win = BrowserWith(c.view);
    std::string lit;
    lit += Probe(win.picture, anchor, kSpinProbeArea, {165}) ? 'X' : '.';
    lit += Probe(win.picture, anchor, kBetOneProbeArea, {166, 190}) ? 'X' : '.';
    lit += Probe(win.picture, anchor, kBetMaxProbeArea, {167, 191}) ? 'X' : '.';
    Point point4;
    lit += ReadPlayAgain(win.picture, anchor, point4);
    EXPECT_EQ(lit, c.lit) << c.name;
    if (lit[3] == 'X') {
      EXPECT_EQ(point4, Offset(c.point4, anchor)) << c.name;
      EXPECT_EQ(BrowserFrame::HitTest(c.view, point4, 100), 4) << c.name;
    }
  }
}

TEST(ReferenceGame, TheSecondBetTemplatesServeBetFive) {
  const Point anchor = BrowserFrame::AnchorInWindow();
  using namespace layout;
  const Window one = BrowserWith(Ready());
  const Window five = BrowserWith(BetFive());
  EXPECT_TRUE(Probe(one.picture, anchor, kBetOneProbeArea, {166}));
  EXPECT_TRUE(Probe(one.picture, anchor, kBetMaxProbeArea, {167}));
  EXPECT_FALSE(Probe(five.picture, anchor, kBetOneProbeArea, {166}));
  EXPECT_FALSE(Probe(five.picture, anchor, kBetMaxProbeArea, {167}));
  EXPECT_TRUE(Probe(five.picture, anchor, kBetOneProbeArea, {190}));
  EXPECT_TRUE(Probe(five.picture, anchor, kBetMaxProbeArea, {191}));
}

TEST(ReferenceGame, ButtonPointsHitTheirButtons) {
  const Point anchor = BrowserFrame::AnchorInWindow();
  using namespace layout;
  const GameView ready = Ready();
  EXPECT_EQ(BrowserFrame::HitTest(ready, Offset(kSpinPoint, anchor), 100), 0);
  EXPECT_EQ(BrowserFrame::HitTest(ready, Offset(kBetOnePoint, anchor), 100), 1);
  EXPECT_EQ(BrowserFrame::HitTest(ready, Offset(kBetMaxPoint, anchor), 100), 2);
  EXPECT_EQ(BrowserFrame::HitTest(ready, Offset(kPlayAgainPoint, anchor), 100), -1);
  EXPECT_EQ(BrowserFrame::HitTest(ready, anchor, 100), -1);
  EXPECT_EQ(BrowserFrame::HitTest(ready, {5, 5}, 100), -1);
  // At 125 % the same window point lies elsewhere in the game.
  const Point spin = Offset(kSpinPoint, anchor);
  const Point zoomed{BrowserFrame::kPageOrigin.x + (spin.x - BrowserFrame::kPageOrigin.x) * 5 / 4,
                     BrowserFrame::kPageOrigin.y + (spin.y - BrowserFrame::kPageOrigin.y) * 5 / 4};
  EXPECT_EQ(BrowserFrame::HitTest(ready, zoomed, 125), 0);
  EXPECT_EQ(BrowserFrame::HitTest(ready, spin, 125), -1);
}

TEST(ReferenceGame, NumbersReadBackThroughTheDigitTemplates) {
  const Point anchor = BrowserFrame::AnchorInWindow();
  using namespace layout;
  for (long tokens : {0L, 1L, 7L, 10L, 100L, 1111L, 1234567890L, 9876543210L, 8118L, 70707L, 99999999L}) {
    GameView v;
    v.tokens = static_cast<int>(tokens > 2000000000L ? 1987654321L : tokens);
    EXPECT_EQ(ReadNumber(BrowserWith(v).picture, anchor, kTokensArea, OrangeSet(), kTokensStep), v.tokens);
  }
  for (int bet = 1; bet <= 5; ++bet) {
    GameView v;
    v.bet = bet;
    EXPECT_EQ(ReadNumber(BrowserWith(v).picture, anchor, kBetArea, DarkSet(), kBetStep), bet);
  }
  // The dark set has no 7 and no 8: they add nothing, the digits after them still count.
  struct Case {
    int win;
    long read;
  } wins[] = {{0, 0}, {5, 5}, {12, 12}, {450, 450}, {90615, 90615}, {11111, 11111}, {750, 50}, {1725, 125}, {78, 0}, {181, 11}, {87, 0}, {7, 0}};
  for (const Case& c : wins) {
    GameView v;
    v.lastWin = c.win;
    EXPECT_EQ(ReadNumber(BrowserWith(v).picture, anchor, kWinArea, DarkSet(), kWinStep), c.read) << c.win;
  }
}

TEST(ReferenceGame, EachGlyphClassifiesAsItselfAndAsNoEarlierDigit) {
  const Point anchor = layout::kAnchorInCanvas;  // the game alone is enough here
  using namespace layout;
  // A glyph capture starts at the empty column before its digit and may reach into
  // the next digit: every digit before every digit (and at the end).
  for (int left : {1, 8}) {
    for (int d = 0; d <= 9; ++d) {
      for (int right = -1; right <= 9; ++right) {
        const long value = right < 0 ? left * 10 + d : (left * 10 + d) * 10 + right;
        GameView v;
        v.tokens = static_cast<int>(value + 100000);  // a leading 1 keeps every digit shown
        v.lastWin = static_cast<int>(value % 100000);
        Window win{CxImage{}, layout::kCanvasWidth, layout::kCanvasHeight};
        RenderGame(v, win.picture);
        for (bool orange : {true, false}) {
          const PixelArea area = At(orange ? kTokensArea : kWinArea, anchor);
          const long shown = orange ? v.tokens : v.lastWin;
          const std::vector<DigitCell> cells = LayOutNumber(shown, area.right - area.left);
          for (const DigitCell& cell : cells) {
            const int c = area.left + cell.column - 1;
            const CxImage glyph = Crop(win.picture, {c, area.top, c + 8, area.top + 10});
            const DigitSet set = orange ? OrangeSet() : DarkSet();
            const bool inSet = orange || (cell.digit != 7 && cell.digit != 8);
            EXPECT_EQ(ClassifyDigit(glyph, set), inSet ? cell.digit : -1) << (orange ? "orange " : "dark ") << shown;
          }
        }
      }
    }
  }
}

TEST(ReferenceGame, ZoomBreaksEveryMatch) {
  for (int zoom : {90, 110, 125, 80, 150}) {
    for (const GameView& view : {Ready(), Spinning(), Over(PlayAgainWay::LampPanel)}) {
      const Window win = BrowserWith(view, 1280, 900, zoom);
      Point p;
      for (int id : {998, 997, 996}) EXPECT_FALSE(Find(win.picture, LoadTemplate(id), 35, p)) << id << " at " << zoom;
      for (int id : {157, 193}) EXPECT_FALSE(Find(win.picture, LoadTemplate(id), 25, p)) << id << " at " << zoom;
      for (int id : {165, 166, 167, 190, 191, 192}) EXPECT_FALSE(Find(win.picture, LoadTemplate(id), 0, p)) << id << " at " << zoom;
    }
  }
  // And back at 100 % they match again.
  Point p;
  EXPECT_TRUE(Find(BrowserWith(Ready(), 1280, 900, 100).picture, LoadTemplate(157), 25, p));
}

TEST(ReferenceGame, OddSizesAndValuesStillGiveAPicture) {
  GameView odd;
  odd.tokens = -5;
  odd.bet = 9;
  odd.lastWin = 123456789;
  odd.stops = {-1, 6, 1000};
  odd.reelShift = {-40, 0, 1 << 30};
  odd.spinning = true;
  for (auto [w, h] : {std::pair{1, 1}, std::pair{0, -3}, std::pair{300, 90}, std::pair{2000, 1200}}) {
    CxImage picture;
    BrowserFrame::Render(odd, BrowserLook{"", ""}, w, h, 100, picture);
    EXPECT_EQ(picture.GetWidth(), static_cast<std::uint32_t>(std::max(w, 1)));
    EXPECT_EQ(picture.GetHeight(), static_cast<std::uint32_t>(std::max(h, 1)));
  }
  for (int zoom : {0, -50, 5000}) {
    CxImage picture;
    BrowserFrame::Render(Ready(), BrowserLook{}, 800, 600, zoom, picture);
    EXPECT_EQ(picture.GetWidth(), 800u);
    EXPECT_EQ(BrowserFrame::HitTest(Ready(), {400, 300}, zoom), BrowserFrame::HitTest(Ready(), {400, 300}, std::clamp(zoom, 10, 500)));
  }
  EXPECT_EQ(BrowserFrame::HitTest(Ready(), {-5, -5}, 100), -1);
}
