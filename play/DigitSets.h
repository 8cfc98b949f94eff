// The game's two digit styles: the templates of each and the two colours a
// reading area is reduced to before its glyphs are compared with them.
#pragma once
#include <vector>

#include "platform/Types.h"
#include "screen/GameScreen.h"

namespace orvix {

struct DigitGlyph {
  int digit;
  int templateId;
};

struct DigitSetInfo {
  Colour kept;   // the digits
  Colour other;  // everything else
  int tolerance;
  std::vector<DigitGlyph> glyphs;  // in the order they are tried
};

const DigitSetInfo& DigitSetOf(DigitSet set);

// A glyph capture: from the empty column left of a glyph, 9 x 11 pixels.
constexpr int kGlyphCaptureWidth = 9;
constexpr int kGlyphCaptureHeight = 11;

}  // namespace orvix
