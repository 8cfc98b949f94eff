// Synthetic game pictures for the locator and reader tests: templates made of
// deterministic noise (so they match nowhere by accident), pasted into a window
// picture with the surroundings that the anchor colour checks look for.
#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/Types.h"
#include "screen/AnchorColourChecks.h"
#include "screen/image/CxImage.h"
#include "screen/image/TemplateSource.h"

namespace orvix::testing {

inline void SetPixel(CxImage& image, int x, int y, Colour colour) {
  if (x < 0 || y < 0 || x >= static_cast<int>(image.GetWidth()) || y >= static_cast<int>(image.GetHeight())) return;
  std::uint8_t* p = image.Row(y) + 3 * x;
  p[0] = static_cast<std::uint8_t>(BlueOf(colour));
  p[1] = static_cast<std::uint8_t>(GreenOf(colour));
  p[2] = static_cast<std::uint8_t>(RedOf(colour));
}

inline Colour GetPixel(const CxImage& image, int x, int y) {
  const std::uint8_t* p = image.Row(y) + 3 * x;
  return MakeColour(p[2], p[1], p[0]);
}

// Inclusive rectangle, clipped to the image.
inline void FillArea(CxImage& image, PixelArea area, Colour colour) {
  for (int y = area.top; y <= area.bottom; ++y)
    for (int x = area.left; x <= area.right; ++x) SetPixel(image, x, y, colour);
}

inline CxImage Solid(int width, int height, Colour colour) {
  CxImage image;
  image.Create(width, height, 24);
  FillArea(image, PixelArea{0, 0, width - 1, height - 1}, colour);
  return image;
}

// Mid-range noise (channels 60..195), so a tolerance of 35 never reaches
// white, black or the game's flat colours.
inline CxImage Noise(int width, int height, std::uint32_t seed) {
  CxImage image;
  image.Create(width, height, 24);
  std::uint32_t state = seed * 2654435761u + 12345u;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return 60 + static_cast<int>((state >> 16) % 136);
      };
      const int r = next(), g = next(), b = next();
      SetPixel(image, x, y, MakeColour(r, g, b));
    }
  }
  return image;
}

// Copies `picture` with its top-left corner at (x, y), clipped; `shift` is
// added to every channel (to test tolerances).
inline void Paste(CxImage& target, const CxImage& picture, int x, int y, int shift = 0) {
  for (int r = 0; r < static_cast<int>(picture.GetHeight()); ++r) {
    for (int c = 0; c < static_cast<int>(picture.GetWidth()); ++c) {
      const Colour p = GetPixel(picture, c, r);
      auto ch = [&](int v) { return std::min(255, std::max(0, v + shift)); };
      SetPixel(target, x + c, y + r, MakeColour(ch(RedOf(p)), ch(GreenOf(p)), ch(BlueOf(p))));
    }
  }
}

// Pastes `picture` so that its centre as the template search reports it,
// (x + w / 2, y + h / 2), lands on `centre`.
inline void PasteCentred(CxImage& target, const CxImage& picture, Point centre, int shift = 0) {
  Paste(target, picture, centre.x - static_cast<int>(picture.GetWidth()) / 2,
        centre.y - static_cast<int>(picture.GetHeight()) / 2, shift);
}

// Templates held in memory; records every id asked for.
class MemoryTemplates : public TemplateSource {
 public:
  std::map<int, CxImage> images;
  std::vector<int> loads;

  [[nodiscard]] bool Load(int id, CxImage& out) override {
    loads.push_back(id);
    auto it = images.find(id);
    if (it == images.end()) {
      out.Destroy();
      return false;
    }
    out = it->second;
    return true;
  }
};

// The ids and sizes of the anchor templates, with a noise picture for each.
inline void AddAnchorTemplates(MemoryTemplates& t) {
  t.images[998] = Noise(7, 23, 998);
  t.images[997] = Noise(6, 25, 997);
  t.images[996] = Noise(7, 25, 996);
  t.images[157] = Noise(13, 13, 157);
  t.images[193] = Noise(13, 13, 193);
}

// What surrounds a primary anchor element.
struct Surroundings {
  Colour dark = kAnchorDarkColour;  // or black, or anything else to fail
  int darkPixels = 106 * 19;       // how many pixels of the dark area get it
  bool orangeBelow = true;
  bool orangeAbove = false;
  int orangeShift = 0;  // per-channel difference from 0x0096FF
};

inline void PaintSurroundings(CxImage& image, Point p, const Surroundings& s) {
  const AnchorCheckAreas areas = AnchorColourCheckAreas(p);
  int painted = 0;
  for (int y = areas.dark.top; y <= areas.dark.bottom; ++y)
    for (int x = areas.dark.left; x <= areas.dark.right && painted < s.darkPixels; ++x, ++painted)
      SetPixel(image, x, y, s.dark);
  const Colour orange = MakeColour(std::min(255, 0xFF), std::min(255, 0x96 + s.orangeShift), s.orangeShift);
  if (s.orangeBelow) FillArea(image, areas.orangeBelow, orange);
  if (s.orangeAbove) FillArea(image, areas.orangeAbove, orange);
}

// A primary anchor element (template `id`) with its surroundings, centred on `p`.
inline void PaintPrimaryAnchor(CxImage& image, const MemoryTemplates& t, int id, Point p,
                               const Surroundings& s = {}) {
  PaintSurroundings(image, p, s);
  PasteCentred(image, t.images.at(id), p);
}

}  // namespace orvix::testing
