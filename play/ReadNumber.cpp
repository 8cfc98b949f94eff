// The game's number displays: the reading area is reduced to two colours,
// scanned for glyphs left to right, and each glyph is compared with the digit
// templates of its style.
#include <climits>

#include "play/DigitSets.h"
#include "play/FindGlyphStart.h"
#include "screen/GameScreen.h"
#include "play/ReaderLayout.h"
#include "screen/TemplateSearch.h"

namespace orvix {

namespace {
constexpr int kBetStep = 1;
constexpr int kWinStep = 3;
constexpr int kTokensStep = 2;

// value * 10 + digit, held at INT_MAX rather than overflowing on a noisy area.
int AppendDigit(int value, int digit) {
  if (value > (INT_MAX - digit) / 10) return INT_MAX;
  return value * 10 + digit;
}
}  // namespace

int GameScreen::ReadNumber(int left, int top, int right, int bottom, DigitSet set, int step) {
  if (!IsLocated()) return 0;
  const DigitSetInfo& info = DigitSetOf(set);
  CxImage twoColour;
  screen_.CaptureArea(gameWindow, left, top, right, bottom, twoColour);
  IsolateColour(twoColour, info.kept, info.other, info.tolerance);

  int value = 0;
  int column = 0;
  for (;;) {
    const int c = FindGlyphStart(twoColour, right - left, bottom - top, column, info.kept);
    if (c < 0) break;
    CxImage glyph;
    screen_.CaptureArea(gameWindow, left + c, top, left + c + kGlyphCaptureWidth - 1,
                        top + kGlyphCaptureHeight - 1, glyph);
    const int digit = ClassifyDigit(glyph, set);
    if (digit >= 0) value = AppendDigit(value, digit);
    column = c + step;
  }
  return value;
}

int GameScreen::ClassifyDigit(const CxImage& glyph, DigitSet set) {
  const DigitSetInfo& info = DigitSetOf(set);
  CxImage recoloured = glyph;
  if (!IsolateColour(recoloured, info.kept, info.other, info.tolerance)) return -1;
  for (const DigitGlyph& g : info.glyphs) {
    Point found;
    if (screen_.FindResourceTemplateInBitmap(recoloured, g.templateId, found)) return g.digit;
  }
  return -1;
}

int GameScreen::ReadBet() {
  const PixelArea a = BetReadingArea({anchorX, anchorY});
  return ReadNumber(a.left, a.top, a.right, a.bottom, DigitSet::Dark, kBetStep);
}

int GameScreen::ReadWin() {
  const PixelArea a = WinReadingArea({anchorX, anchorY});
  return ReadNumber(a.left, a.top, a.right, a.bottom, DigitSet::Dark, kWinStep);
}

int GameScreen::ReadTokens() {
  const PixelArea a = TokensReadingArea({anchorX, anchorY});
  return ReadNumber(a.left, a.top, a.right, a.bottom, DigitSet::Orange, kTokensStep);
}

}  // namespace orvix
