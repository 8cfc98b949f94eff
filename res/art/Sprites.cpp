// The hint display's sprites, on white (the transparent colour): the marker,
// the bet buttons and lever lit and grey, and the play-again button. The
// buttons follow the reference game's colours.
#include "Art.h"

namespace orvix::art {

namespace {
constexpr Colour kLabelWhite = MakeColour(250, 250, 250);  // never pure white: that would be transparent
}

CxImage DrawMarker() {
  CxImage image = NewImage(23, 23, kSpriteWhite);
  Canvas c(image);
  const Colour outline = MakeColour(110, 0, 0);
  // Shaft, then the head pointing down.
  c.Fill({7, 0, 15, 10}, outline);
  c.Fill({8, 0, 14, 10}, MakeColour(230, 30, 30));
  for (int y = 9; y <= 22; ++y) {
    const int half = (22 - y) * 11 / 13;
    c.Fill({11 - half, y, 11 + half, y}, outline);
    if (half >= 1 && y < 21) c.Fill({11 - half + 1, y, 11 + half - 1, y}, Mix(MakeColour(250, 60, 50), MakeColour(190, 10, 10), (y - 9) * 18));
  }
  c.Fill({9, 1, 10, 9}, MakeColour(255, 140, 120));  // highlight
  return image;
}

CxImage DrawBetButton(const std::string& label, bool betMax, bool lit) {
  CxImage image = NewImage(73, 25, kSpriteWhite);
  Canvas c(image);
  Colour top = MakeColour(74, 74, 78), bottom = MakeColour(44, 44, 48), ink = MakeColour(140, 140, 140);
  if (lit && !betMax) top = MakeColour(70, 186, 80), bottom = MakeColour(28, 110, 40), ink = kLabelWhite;
  if (lit && betMax) top = MakeColour(60, 130, 226), bottom = MakeColour(22, 64, 150), ink = kLabelWhite;
  c.RoundedFill({0, 0, 72, 24}, 6, MakeColour(20, 20, 24));
  c.RoundedFill({1, 1, 71, 23}, 5, bottom);
  GradientRounded(c, {2, 2, 70, 20}, 5, Mix(top, MakeColour(250, 250, 250), 50), top);
  CentredShadowText(c, {0, 0, 72, 22}, label, ink, Mix(bottom, 0, 120));
  return image;
}

CxImage DrawLever(bool lit) {
  CxImage image = NewImage(40, 54, kSpriteWhite);
  Canvas c(image);
  const Colour knob = lit ? MakeColour(240, 184, 40) : MakeColour(140, 140, 146);
  const Colour knobDark = lit ? MakeColour(150, 96, 10) : MakeColour(80, 80, 86);
  const Colour knobLight = lit ? MakeColour(255, 244, 170) : MakeColour(214, 214, 220);
  // Base plate.
  c.RoundedFill({5, 43, 34, 53}, 4, MakeColour(24, 24, 28));
  GradientRounded(c, {6, 44, 33, 51}, 3, MakeColour(96, 96, 106), MakeColour(40, 40, 46));
  // Chrome rod.
  for (int y = 20; y <= 45; ++y)
    for (int x = 17; x <= 22; ++x)
      c.Put(x, y, Mix(MakeColour(230, 230, 236), MakeColour(90, 90, 100), (x - 17) * 50));
  // The knob, shaded like a ball lit from the upper left.
  for (int y = -13; y <= 13; ++y)
    for (int x = -13; x <= 13; ++x) {
      const int d2 = x * x + y * y;
      if (d2 > 13 * 13) continue;
      const int light = ((x + 5) * (x + 5) + (y + 5) * (y + 5)) * 255 / (18 * 18);
      Colour p = Mix(knobLight, knob, std::min(255, light * 2));
      p = Mix(p, knobDark, std::max(0, std::min(255, (light - 140) * 2)));
      if (d2 > 12 * 12) p = knobDark;
      c.Put(20 + x, 14 + y, p);
    }
  return image;
}

CxImage DrawPlayButton() {
  CxImage image = NewImage(85, 43, kSpriteWhite);
  Canvas c(image);
  c.RoundedFill({0, 0, 84, 42}, 8, MakeColour(90, 50, 0));
  GradientRounded(c, {2, 2, 82, 40}, 7, MakeColour(255, 230, 110), MakeColour(232, 170, 24));
  c.Frame({5, 5, 79, 37}, MakeColour(200, 140, 20));
  CentredShadowText(c, {0, 5, 84, 25}, "PLAY", MakeColour(170, 0, 0), MakeColour(120, 70, 0), 2);
  CentredShadowText(c, {0, 25, 84, 36}, "AGAIN", MakeColour(170, 0, 0), MakeColour(200, 140, 20));
  return image;
}

}  // namespace orvix::art
