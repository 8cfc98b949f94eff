// Small drawing helpers on a 24-bit pixel image, in top-down coordinates with an
// origin that can be moved (the game draws relative to its anchor).
#pragma once
#include <string>

#include "platform/Types.h"
#include "screen/image/CxImage.h"

namespace orvix::refgame {

class Canvas {
 public:
  explicit Canvas(CxImage& image, Point origin = {}) : image_(image), origin_(origin) {}

  int Width() const { return static_cast<int>(image_.GetWidth()); }
  int Height() const { return static_cast<int>(image_.GetHeight()); }
  Point Origin() const { return origin_; }

  void Put(int x, int y, Colour c);
  Colour Get(int x, int y) const;
  // Inclusive rectangles.
  void Fill(const PixelArea& r, Colour c);
  void Frame(const PixelArea& r, Colour c);
  void VerticalGradient(const PixelArea& r, Colour top, Colour bottom);
  void RoundedFill(const PixelArea& r, int radius, Colour c);
  void Disc(int cx, int cy, int radius, Colour c);
  // Mixes `c` over the pixel with weight alpha/255.
  void Blend(int x, int y, Colour c, int alpha);
  void Shade(const PixelArea& r, int alpha);  // darkens towards black
  // 5 x 7 capitals (small letters are drawn as capitals), digits, a little
  // punctuation and '*' for a small cross, `scale` pixels per dot,
  // one dot of space between characters. Returns the width drawn.
  int Text(int x, int y, const std::string& text, Colour c, int scale = 1);
  static int TextWidth(const std::string& text, int scale = 1);

 private:
  CxImage& image_;
  Point origin_;
};

Colour Mix(Colour a, Colour b, int weightOfB);  // weightOfB in 0..255

}  // namespace orvix::refgame
