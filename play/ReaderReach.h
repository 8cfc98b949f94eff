// How far the reader's reads reach from the anchor, computed from its layout
// tables: every probe and reading area, the glyph captures that a number area
// can start, and the anchor colour checks around a find anywhere in the
// play-again search area.
#pragma once
#include "play/DigitSets.h"
#include "play/ReaderLayout.h"
#include "screen/AnchorColourChecks.h"

namespace orvix {

// A number area with the glyph captures that may start in any of its columns.
constexpr AreaOffset WithGlyphCaptures(AreaOffset number) {
  return Union(number, AreaOffset{number.left, number.top, number.right + kGlyphCaptureWidth - 1,
                                  number.top + kGlyphCaptureHeight - 1});
}

constexpr AreaOffset ReaderReach() {
  using namespace reader;
  AreaOffset reach = kSpinProbe;
  for (AreaOffset area : {kBetOneProbe, kBetMaxProbe, kPlayAgainProbe, kPlayAgainAnchorSearch,
                          Around(kPlayAgainAnchorSearch, AnchorCheckReach()), WithGlyphCaptures(kBetReading),
                          WithGlyphCaptures(kWinReading), WithGlyphCaptures(kTokensReading)})
    reach = Union(reach, area);
  return reach;
}

}  // namespace orvix
