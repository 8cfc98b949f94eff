// Why the game was or was not found: for each anchor template, the best
// candidate in the window snapshot, the smallest per-channel tolerance at which
// it would match there, the tolerance the search allows, and (for the primary
// templates) the colour check counts at that point against their thresholds.
// A diagnostic: it tries every position of the whole snapshot.
#pragma once
#include <string>
#include <vector>

#include "platform/Types.h"
#include "screen/ScreenAccess.h"

namespace orvix {

struct ColourCheckCount {
  long count = 0;
  long minimum = 0;
  int tolerance = 0;
  bool Passes() const { return count >= minimum; }
};

struct AnchorExplanation {
  int id = 0;
  bool primary = false;       // primary templates are confirmed by colour checks
  bool hasCandidate = false;  // false: no template, or the window is smaller than it
  Point where;                // the template's centre at the best candidate, window coordinates
  int neededTolerance = 0;    // smallest per-channel tolerance that matches there
  int allowedTolerance = 0;   // what the search allows this template
  bool Matches() const { return hasCandidate && neededTolerance <= allowedTolerance; }

  // Primary templates only: the checks at `where`.
  ColourCheckCount dark, black, orangeBelow, orangeAbove;
  bool ColoursPass() const {
    return (dark.Passes() || black.Passes()) && (orangeBelow.Passes() || orangeAbove.Passes());
  }
  // What the search would make of this template alone.
  bool Found() const { return Matches() && (!primary || ColoursPass()); }
};

// Explains every anchor template in search order (998, 997, 996, 157, 193) on
// the current window snapshot of `screen`; `window` is the game window.
std::vector<AnchorExplanation> ExplainAnchors(ScreenAccess& screen, WindowId window);

// The smallest tolerance at which `tmpl` matches `searched` anywhere, and where
// (the template's centre, the first such position in raster order); false when
// the template does not fit or either image is not 24-bit.
bool BestCandidate(const CxImage& searched, const CxImage& tmpl, Point& where, int& neededTolerance);

// One line for a human reader, e.g.
// "998: best at (512,130), needs tolerance 0, allowed 35; dark 1995/50, black 0/50, orange below 187/10, above 0/10: found"
std::string DescribeExplanation(const AnchorExplanation& e);

}  // namespace orvix
