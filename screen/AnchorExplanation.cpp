#include "screen/AnchorExplanation.h"

#include <algorithm>
#include <cstdlib>

#include "res/resource.h"
#include "screen/AnchorColourChecks.h"
#include "screen/MatchTolerance.h"

namespace orvix {

namespace {
long Count(ScreenAccess& screen, WindowId window, Colour colour, const PixelArea& area, int tolerance) {
  return screen.CountColourInArea(window, colour, area.left, area.top, area.right, area.bottom, tolerance);
}
}  // namespace

bool BestCandidate(const CxImage& searched, const CxImage& tmpl, Point& where, int& neededTolerance) {
  if (!searched.IsValid() || !tmpl.IsValid() || searched.GetBpp() != 24 || tmpl.GetBpp() != 24) return false;
  const int W = static_cast<int>(searched.GetWidth()), H = static_cast<int>(searched.GetHeight());
  const int w = static_cast<int>(tmpl.GetWidth()), h = static_cast<int>(tmpl.GetHeight());
  if (w > W || h > H) return false;
  int best = 256;  // above any channel difference
  for (int y = 0; y <= H - h && best > 0; ++y) {
    for (int x = 0; x <= W - w && best > 0; ++x) {
      // The largest channel difference here, given up once it cannot beat the best.
      int worst = 0;
      for (int r = 0; r < h && worst < best; ++r) {
        const std::uint8_t* s = searched.Row(y + r) + 3 * x;
        const std::uint8_t* t = tmpl.Row(r);
        for (int i = 0; i < 3 * w; ++i) worst = std::max(worst, std::abs(int(s[i]) - int(t[i])));
      }
      if (worst < best) {
        best = worst;
        where = Point{x + w / 2, y + h / 2};
      }
    }
  }
  neededTolerance = best;
  return true;
}

std::vector<AnchorExplanation> ExplainAnchors(ScreenAccess& screen, WindowId window) {
  const struct {
    int id;
    bool primary;
  } anchors[] = {{IDB_ANCHOR_PRIMARY_1, true},
                 {IDB_ANCHOR_PRIMARY_2, true},
                 {IDB_ANCHOR_PRIMARY_3, true},
                 {IDB_ANCHOR_FALLBACK_1, false},
                 {IDB_ANCHOR_FALLBACK_2, false}};
  // The candidates are looked for in the whole window, not only in what the
  // last search cycle captured.
  // A failed capture leaves the snapshot empty, and every anchor without a candidate.
  if (window) (void)screen.RefreshWindowSnapshot(window);
  std::vector<AnchorExplanation> out;
  for (const auto& anchor : anchors) {
    AnchorExplanation e;
    e.id = anchor.id;
    e.primary = anchor.primary;
    e.allowedTolerance = anchor.primary ? kPrimaryAnchorTolerance : kFallbackAnchorTolerance;
    CxImage tmpl;
    if (screen.LoadTemplateBitmap(anchor.id, tmpl))
      e.hasCandidate = BestCandidate(screen.Snapshot(), tmpl, e.where, e.neededTolerance);
    if (e.hasCandidate && e.primary) {
      const AnchorCheckAreas areas = AnchorColourCheckAreas(e.where);
      e.dark = {Count(screen, window, kAnchorDarkColour, areas.dark, kAnchorDarkTolerance), kAnchorDarkMinimum,
                kAnchorDarkTolerance};
      e.black = {Count(screen, window, kAnchorBlackColour, areas.dark, kAnchorDarkTolerance), kAnchorDarkMinimum,
                 kAnchorDarkTolerance};
      e.orangeBelow = {Count(screen, window, kAnchorOrangeColour, areas.orangeBelow, e.allowedTolerance),
                       kAnchorOrangeMinimum, e.allowedTolerance};
      e.orangeAbove = {Count(screen, window, kAnchorOrangeColour, areas.orangeAbove, e.allowedTolerance),
                       kAnchorOrangeMinimum, e.allowedTolerance};
    }
    out.push_back(e);
  }
  return out;
}

std::string DescribeExplanation(const AnchorExplanation& e) {
  std::string line = std::to_string(e.id) + ": ";
  if (!e.hasCandidate) return line + "no candidate (no game window, or the template is missing or larger than it)";
  line += "best at (" + std::to_string(e.where.x) + "," + std::to_string(e.where.y) + "), needs tolerance " +
          std::to_string(e.neededTolerance) + ", allowed " + std::to_string(e.allowedTolerance);
  if (e.primary) {
    const auto count = [](const ColourCheckCount& c) {
      return std::to_string(c.count) + "/" + std::to_string(c.minimum);
    };
    line += "; dark " + count(e.dark) + ", black " + count(e.black) + ", orange below " + count(e.orangeBelow) +
            ", above " + count(e.orangeAbove);
  }
  if (e.Found()) return line + ": found";
  if (!e.Matches()) return line + ": not found (the picture differs more than allowed)";
  return line + ": not found (the colour checks fail)";
}

}  // namespace orvix
