// The reader on synthetic game pictures: control probes, play again, the
// number displays and the state string.
#include <gtest/gtest.h>

#include <optional>

#include "play/ButtonIndex.h"
#include "play/DigitSets.h"
#include "play/FindGlyphStart.h"
#include "screen/GameScreen.h"
#include "play/ReaderLayout.h"
#include "res/resource.h"
#include "screen/MatchTolerance.h"
#include "sim/SimDesktop.h"
#include "tests/support/LocatorScene.h"

using namespace orvix;
using namespace orvix::testing;

namespace {

// A two-colour glyph; every column has at least one digit pixel, so a glyph
// never splits into two.
CxImage Glyph(DigitSet set, int digit) {
  const DigitSetInfo& info = DigitSetOf(set);
  const int width = digit == 1 ? 4 : 7;
  CxImage glyph = Solid(width, 10, info.other);
  std::uint32_t state = 7919u * (digit + 1) + (set == DigitSet::Dark ? 104729u : 0u);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < 10; ++y) {
      state = state * 1664525u + 1013904223u;
      if ((state >> 28) & 1 || y == (3 * x + digit) % 10) SetPixel(glyph, x, y, info.kept);
    }
  }
  return glyph;
}

void AddReaderTemplates(MemoryTemplates& t) {
  AddAnchorTemplates(t);
  t.images[IDB_PROBE_SPIN] = Noise(11, 22, 165);
  t.images[IDB_PROBE_BETONE_1] = Noise(9, 8, 166);
  t.images[IDB_PROBE_BETONE_2] = Noise(6, 6, 190);
  t.images[IDB_PROBE_BETMAX_1] = Noise(11, 8, 167);
  t.images[IDB_PROBE_BETMAX_2] = Noise(10, 9, 191);
  t.images[IDB_PROBE_PLAYAGAIN] = Noise(12, 9, 192);
  for (DigitSet set : {DigitSet::Orange, DigitSet::Dark})
    for (const DigitGlyph& g : DigitSetOf(set).glyphs) t.images[g.templateId] = Glyph(set, g.digit);
}

// Draws `text` into a display area: background in the set's other colour, the
// first glyph at column `first` of the area, two empty columns between glyphs.
// Digits the set has no template for are drawn as glyphs no template matches.
void DrawNumber(CxImage& picture, PixelArea area, DigitSet set, const std::string& text, int first = 1) {
  const DigitSetInfo& info = DigitSetOf(set);
  FillArea(picture, PixelArea{area.left - 2, area.top - 2, area.right + 2, area.bottom + 2}, info.other);
  int x = area.left + first;
  for (char ch : text) {
    const int digit = ch - '0';
    CxImage glyph = Glyph(set, digit);
    if (set == DigitSet::Dark && (digit == 7 || digit == 8)) glyph = Glyph(DigitSet::Dark, 10 + digit);
    Paste(picture, glyph, x, area.top);
    x += static_cast<int>(glyph.GetWidth()) + 2;
  }
}

// What the game shows.
struct Look {
  bool spin = true, betOne = true, betMax = true;
  bool betOneAlt = false, betMaxAlt = false;  // drawn in their second look
  std::string bet = "3", win = "", tokens = "";
  bool playAgainLabel = false;
  std::optional<Point> playAgainLamp{};  // the anchor element shown next to a play-again button
  Surroundings lampSurroundings{};
};

class ReaderTest : public ::testing::Test {
 protected:
  static constexpr Point kAnchor{420, 160};
  static constexpr WindowRect kWindow{60, 40, 960, 680};

  void SetUp() override {
    AddReaderTemplates(templates);
    window = desktop.AddWindow("Chrome_WidgetWin_1", "Corvana - Pogo", kWindow);
  }

  void Show(const Look& look) {
    CxImage p = Solid(kWindow.right - kWindow.left, kWindow.bottom - kWindow.top, 0xFFFFFF);
    // The game's anchor element as the fallback template sees it.
    PasteCentred(p, templates.images.at(IDB_ANCHOR_FALLBACK_1), kAnchor);
    auto put = [&](bool lit, int id, PixelArea area) {
      if (lit) PasteCentred(p, templates.images.at(id), Point{(area.left + area.right) / 2, (area.top + area.bottom) / 2});
    };
    put(look.spin, IDB_PROBE_SPIN, SpinProbeArea(kAnchor));
    put(look.betOne, look.betOneAlt ? IDB_PROBE_BETONE_2 : IDB_PROBE_BETONE_1, BetOneProbeArea(kAnchor));
    put(look.betMax, look.betMaxAlt ? IDB_PROBE_BETMAX_2 : IDB_PROBE_BETMAX_1, BetMaxProbeArea(kAnchor));
    put(look.playAgainLabel, IDB_PROBE_PLAYAGAIN, PlayAgainProbeArea(kAnchor));
    if (look.playAgainLamp) PaintPrimaryAnchor(p, templates, IDB_ANCHOR_PRIMARY_2, *look.playAgainLamp, look.lampSurroundings);
    DrawNumber(p, BetReadingArea(kAnchor), DigitSet::Dark, look.bet);
    DrawNumber(p, WinReadingArea(kAnchor), DigitSet::Dark, look.win);
    DrawNumber(p, TokensReadingArea(kAnchor), DigitSet::Orange, look.tokens);
    desktop.Get(window).picture = p;
  }

  SimDesktop desktop;
  MemoryTemplates templates;
  GameScreen game{desktop, templates};
  WindowId window = 0;
};

TEST_F(ReaderTest, StateStringForEachLookOfTheGame) {
  const Point lamp{kAnchor.x + 80, kAnchor.y + 40};
  struct Case {
    const char* name;
    Look look;
    std::string expected;
  } cases[] = {
      {"ready to spin at bet 3", {}, "XXX3."},
      {"reels turning: all controls dark", {.spin = false, .betOne = false, .betMax = false}, "...3."},
      {"at bet 5 the bet buttons look different", {.betOneAlt = true, .betMaxAlt = true, .bet = "5"}, "XXX5."},
      {"spin lit only", {.betOne = false, .betMax = false, .bet = "2"}, "X..2."},
      {"bet one dark", {.betOne = false, .bet = "2"}, "X.X2."},
      {"bet max dark", {.betMax = false, .bet = "2"}, "XX.2."},
      {"the in-game play-again button", {.spin = false, .betOne = false, .betMax = false, .bet = "1", .playAgainLabel = true}, "...1X"},
      {"the play-again panel", {.spin = false, .betOne = false, .betMax = false, .bet = "4", .playAgainLamp = lamp}, "...4X"},
      {"no readable bet", {.bet = ""}, "XXX0."},
      {"a bet of two digits gives its first", {.bet = "12"}, "XXX1."},
  };
  for (const Case& c : cases) {
    Show(c.look);
    const std::string state = game.ReadState();
    EXPECT_EQ(state, c.expected) << c.name;
    EXPECT_EQ(GetMatchTolerance(), 0) << c.name;
  }
}

TEST_F(ReaderTest, BetGlyphTouchingTheFirstColumnIsSkipped) {
  Look look;
  Show(look);
  CxImage p = desktop.Get(window).picture;
  DrawNumber(p, BetReadingArea(kAnchor), DigitSet::Dark, "4", 0);
  desktop.Get(window).picture = p;
  EXPECT_EQ(game.ReadState(), "XXX0.");
  DrawNumber(p, BetReadingArea(kAnchor), DigitSet::Dark, "4", 1);
  desktop.Get(window).picture = p;
  EXPECT_EQ(game.ReadState(), "XXX4.");
}

TEST_F(ReaderTest, NotLocatedGivesTheDotsAndZeroNumbers) {
  EXPECT_EQ(kNotLocatedState, std::string(250, '.'));
  EXPECT_EQ(game.ReadState(), kNotLocatedState);  // blank window: nothing found
  EXPECT_EQ(game.ReadBet(), 0);
  EXPECT_EQ(game.ReadWin(), 0);
  EXPECT_EQ(game.ReadTokens(), 0);
}

TEST_F(ReaderTest, HeldButtonRepeatsTheLastStateString) {
  Show(Look{});
  // Located but never read before: the not-located string.
  ASSERT_TRUE(game.FindGameArea());
  desktop.SetUserKeyDown(kVkLButton, true);
  EXPECT_EQ(game.ReadState(), kNotLocatedState);
  desktop.SetUserKeyDown(kVkLButton, false);
  EXPECT_EQ(game.ReadState(), "XXX3.");
  Show(Look{.spin = false, .betOne = false, .betMax = false, .bet = "5", .playAgainLabel = true});
  desktop.SetUserKeyDown(kVkLButton, true);
  EXPECT_EQ(game.ReadState(), "XXX3.");
  desktop.SetUserKeyDown(kVkLButton, false);
  EXPECT_EQ(game.ReadState(), "...5X");
}

TEST_F(ReaderTest, ButtonPointsFromTheAnchor) {
  Show(Look{});
  ASSERT_TRUE(game.FindGameArea());
  EXPECT_EQ(game.buttonPoints[kButtonSpin], (Point{412, 451}));
  EXPECT_EQ(game.buttonPoints[kButtonBetOne], (Point{313, 435}));
  EXPECT_EQ(game.buttonPoints[kButtonBetMax], (Point{316, 465}));
  EXPECT_EQ(game.buttonPoints[kButtonPlayAgain], (Point{203, 360}));
}

TEST_F(ReaderTest, PlayAgainBothWaysAndTheToleranceBackToZero) {
  const Point lamp{kAnchor.x + 100, kAnchor.y + 50};
  const Point fromFill = PlayAgainButtonPoint(kAnchor);
  Surroundings blackAbove;
  blackAbove.dark = 0x000000;
  blackAbove.orangeBelow = false;
  blackAbove.orangeAbove = true;
  Surroundings noOrange;
  noOrange.orangeBelow = false;
  struct Case {
    const char* name;
    bool label;
    std::optional<Point> lamp;
    Surroundings surroundings;
    char expected;
    Point point4;
  } cases[] = {
      {"in-game label", true, std::nullopt, {}, 'X', fromFill},
      {"label and panel: the label wins", true, lamp, {}, 'X', fromFill},
      {"panel", false, lamp, {}, 'X', {lamp.x + 90, lamp.y}},
      {"panel on black, orange above", false, lamp, blackAbove, 'X', {lamp.x + 90, lamp.y}},
      {"lamp without orange", false, lamp, noOrange, '.', fromFill},
      {"nothing", false, std::nullopt, {}, '.', fromFill},
  };
  for (const Case& c : cases) {
    Look look;
    look.playAgainLabel = c.label;
    look.playAgainLamp = c.lamp;
    look.lampSurroundings = c.surroundings;
    Show(look);
    ASSERT_TRUE(game.FindGameArea()) << c.name;
    const MatchToleranceScope before(12);  // whatever it was, the probe leaves it at 0
    EXPECT_EQ(game.ReadPlayAgain(), c.expected) << c.name;
    EXPECT_EQ(game.buttonPoints[kButtonPlayAgain], c.point4) << c.name;
    EXPECT_EQ(GetMatchTolerance(), 0) << c.name;
  }
}

TEST_F(ReaderTest, NumbersFromTheDisplays) {
  struct Case {
    const char* name;
    std::string bet, win, tokens;
    int betValue, winValue, tokensValue;
  } cases[] = {
      {"plain", "5", "250", "1000", 5, 250, 1000},
      {"every orange digit", "1", "9065", "98765432", 1, 9065, 98765432},
      {"a dark 7 adds nothing", "2", "172", "10234", 2, 12, 10234},
      {"dark 7s and 8s only", "4", "878", "7", 4, 0, 7},
      {"empty displays", "", "", "", 0, 0, 0},
      {"narrow ones", "1", "11111", "1111111", 1, 11111, 1111111},
      {"more digits than an int holds", "1", "1", "111111111111", 1, 1, 2147483647},
  };
  for (const Case& c : cases) {
    Look look;
    look.bet = c.bet;
    look.win = c.win;
    look.tokens = c.tokens;
    Show(look);
    ASSERT_TRUE(game.FindGameArea()) << c.name;
    EXPECT_EQ(game.ReadBet(), c.betValue) << c.name;
    EXPECT_EQ(game.ReadWin(), c.winValue) << c.name;
    EXPECT_EQ(game.ReadTokens(), c.tokensValue) << c.name;
  }
}

// Columns of a small two-colour picture: '#' has a digit pixel in the top row,
// 'b' only in the bottom row (which the scan never looks at), '.' none.
CxImage Columns(const std::string& columns) {
  CxImage image = Solid(static_cast<int>(columns.size()), 4, 0xFFFFFF);
  for (int x = 0; x < static_cast<int>(columns.size()); ++x) {
    if (columns[x] == '#') SetPixel(image, x, 0, 0x000000);
    if (columns[x] == 'b') SetPixel(image, x, 3, 0x000000);
  }
  return image;
}

TEST(FindGlyphStart, NeedsAnEmptyColumnBeforeTheGlyph) {
  struct Case {
    std::string columns;
    int start;
    int expected;
  } cases[] = {
      {"..##...", 0, 1},
      {"##..##.", 0, 3},   // the glyph touching the first column is skipped
      {"##.....", 0, -1},
      {"..##.#.", 2, 4},   // starting inside a glyph
      {"......#", 0, -1},  // the last column is never examined
      {"..b.#..", 0, 3},   // nor the last row
      {".#.#.#.", 3, 4},
      {"", 0, -1},
  };
  for (const Case& c : cases) {
    const CxImage image = Columns(c.columns);
    const int width = static_cast<int>(c.columns.size()) - 1;
    EXPECT_EQ(FindGlyphStart(image, width, 3, c.start, 0x000000), c.expected) << c.columns << " from " << c.start;
  }
}

}  // namespace
