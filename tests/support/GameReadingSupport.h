// Test support: reads a picture of the reference game with the image layer, the
// way the program's locator and reader do (region search with the anchor
// templates and the anchor colour checks, the control probes, the number
// reading), one picture at a time, so that tests of the game can show that its
// pictures and its templates fit together and where each template is found.
#pragma once
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "game/GameLayout.h"
#include "screen/image/BmpFile.h"
#include "screen/image/CxImage.h"
#include "screen/MatchTolerance.h"
#include "screen/TemplateSearch.h"

namespace orvix::testing {

using orvix::Colour;
using orvix::CxImage;
using orvix::Point;
using orvix::PixelArea;

// The committed template files, read once per test run.
inline const CxImage& LoadTemplate(int id) {
  static std::map<int, CxImage> cache;
  auto it = cache.find(id);
  if (it == cache.end()) {
    it = cache.emplace(id, CxImage{}).first;
    if (!orvix::LoadBmpFile(std::string(ORVIX_RES_DIR) + "/" + std::to_string(id) + ".bmp", it->second))
      it->second.Destroy();  // a missing file: an empty template, which matches nothing
  }
  return it->second;
}

// The image layer's template search at a given match tolerance (set back afterwards).
inline bool Find(const CxImage& image, const CxImage& tmpl, int tolerance, Point& out) {
  const orvix::MatchToleranceScope scoped(tolerance);
  return orvix::FindTemplate(image, tmpl, out);
}

// The inclusive area of a picture; pixels outside it come out black.
inline CxImage Crop(const CxImage& image, const PixelArea& r) {
  CxImage out;
  const int w = r.right - r.left + 1, h = r.bottom - r.top + 1;
  out.Create(w, h, 24);
  const int W = static_cast<int>(image.GetWidth()), H = static_cast<int>(image.GetHeight());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* d = out.Row(y) + 3 * x;
      const int sx = r.left + x, sy = r.top + y;
      if (sx < 0 || sy < 0 || sx >= W || sy >= H) {
        d[0] = d[1] = d[2] = 0;
      } else {
        std::memcpy(d, image.Row(sy) + 3 * sx, 3);
      }
    }
  return out;
}

inline bool FindInArea(const CxImage& image, int id, int tolerance, const PixelArea& area, Point& out) {
  Point p;
  if (!Find(Crop(image, area), LoadTemplate(id), tolerance, p)) return false;
  out = Point{p.x + area.left, p.y + area.top};
  return true;
}

inline bool Passes(const std::uint8_t* p, Colour c, int t) {
  return std::abs(p[0] - orvix::BlueOf(c)) <= t && std::abs(p[1] - orvix::GreenOf(c)) <= t && std::abs(p[2] - orvix::RedOf(c)) <= t;
}

inline long Count(const CxImage& image, const PixelArea& area, Colour c, int t) {
  return orvix::CountColour(Crop(image, area), c, t);
}

inline PixelArea At(const PixelArea& r, Point anchor) { return orvix::refgame::layout::Offset(r, anchor); }

// The anchor colour checks around a primary find at p.
inline bool ColourChecksPass(const CxImage& image, Point p) {
  using namespace orvix::refgame::layout;
  if (Count(image, At(kDarkCheckArea, p), kPanelDark, 5) < 50 && Count(image, At(kDarkCheckArea, p), 0x000000, 5) < 50) return false;
  return Count(image, At(kOrangeBelowArea, p), kSignalOrange, 35) >= 10 || Count(image, At(kOrangeAboveArea, p), kSignalOrange, 35) >= 10;
}

struct AnchorSearch {
  bool found = false;
  Point anchor;
  int primaryId = 0;          // the primary template found in the region, 0 if none
  Point primaryPoint;
  bool primaryConfirmed = false;
  int fallbackId = 0;         // the fallback template that set the anchor, 0 if none
  bool leftThird = false;
};

// One region search of the locator.
inline AnchorSearch SearchAnchor(const CxImage& window, const PixelArea& region, int windowWidth) {
  AnchorSearch s;
  for (int id : {998, 997, 996}) {
    if (FindInArea(window, id, 35, region, s.primaryPoint)) {
      s.primaryId = id;
      break;
    }
  }
  if (s.primaryId && ColourChecksPass(window, s.primaryPoint)) {
    s.found = s.primaryConfirmed = true;
    s.anchor = s.primaryPoint;
    s.leftThird = s.anchor.x < windowWidth / 3;
    return s;
  }
  for (int id : {157, 193}) {
    if (FindInArea(window, id, 25, region, s.anchor)) {
      s.found = true;
      s.fallbackId = id;
      return s;
    }
  }
  return s;
}

// Regions 1 to 6 of a window of outer size W x H.
inline std::vector<PixelArea> Regions(int W, int H) {
  return {{0, 0, W / 2, H / 2}, {W / 2, 0, W, H / 2}, {0, H / 2, W / 2, H}, {W / 2, H / 2, W, H},
          {W / 2 - 30, 0, W / 2 + 30, H}, {0, H / 2 - 30, W, H / 2 + 30}};
}

inline bool Probe(const CxImage& window, Point anchor, const PixelArea& area, std::initializer_list<int> ids) {
  Point p;
  for (int id : ids)
    if (FindInArea(window, id, 0, At(area, anchor), p)) return true;
  return false;
}

// The play-again probe; `point4` receives the click point when it is 'X'.
inline char ReadPlayAgain(const CxImage& window, Point anchor, Point& point4) {
  using namespace orvix::refgame::layout;
  point4 = Offset(kPlayAgainPoint, anchor);
  Point p;
  if (FindInArea(window, 192, 0, At(kPlayAgainProbeArea, anchor), p)) return 'X';
  for (int id : {998, 997, 996}) {
    if (FindInArea(window, id, 35, At(kPlayAgainLampSearchArea, anchor), p)) {
      if (!ColourChecksPass(window, p)) return '.';
      point4 = Offset(kPanelPlayAgainOffset, p);
      return 'X';
    }
  }
  return '.';
}

struct DigitSet {
  Colour kept, other;
  int tolerance;
  std::vector<int> ids;
  std::vector<int> digits;
};

inline void Isolate(CxImage& image, const DigitSet& set) { orvix::IsolateColour(image, set.kept, set.other, set.tolerance); }

// The digit a 9 x 11 glyph capture shows, -1 when none; `firstId` gets the template.
inline int ClassifyDigit(CxImage glyph, const DigitSet& set) {
  Isolate(glyph, set);
  Point p;
  for (std::size_t i = 0; i < set.ids.size(); ++i)
    if (Find(glyph, LoadTemplate(set.ids[i]), 0, p)) return set.digits[i];
  return -1;
}

inline int FindGlyphStart(const CxImage& twoColour, int width, int height, int start, Colour c) {
  bool opened = false;
  for (int x = std::max(0, start); x < width; ++x) {
    bool ink = false;
    for (int y = 0; y < height && !ink; ++y) ink = Passes(twoColour.Row(y) + 3 * x, c, 0);
    if (!opened) {
      opened = !ink;
    } else if (ink) {
      return x - 1;
    }
  }
  return -1;
}

inline long ReadNumber(const CxImage& window, Point anchor, const PixelArea& areaRelative, const DigitSet& set, int step) {
  const PixelArea a = At(areaRelative, anchor);
  CxImage two = Crop(window, a);
  Isolate(two, set);
  long value = 0;
  for (int start = 0;;) {
    const int c = FindGlyphStart(two, a.right - a.left, a.bottom - a.top, start, set.kept);
    if (c < 0) break;
    const int d = ClassifyDigit(Crop(window, {a.left + c, a.top, a.left + c + 8, a.top + 10}), set);
    if (d >= 0) value = value * 10 + d;
    start = c + step;
  }
  return value;
}

inline DigitSet OrangeSet() {
  return {orvix::refgame::layout::kOrangeDigit, orvix::refgame::layout::kOrangeOther, orvix::refgame::layout::kOrangeTolerance,
          {174, 175, 176, 177, 173, 179, 180, 181, 182, 178}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
}
inline DigitSet DarkSet() {
  return {orvix::refgame::layout::kDarkKept, orvix::refgame::layout::kDarkOther, orvix::refgame::layout::kDarkTolerance,
          {196, 169, 170, 171, 172, 168, 197, 198}, {0, 1, 2, 3, 4, 5, 6, 9}};
}

}  // namespace orvix::testing
