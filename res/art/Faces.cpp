// Button faces, 88 x 26: a magenta pill with a gold caption on a brown border.
#include "Art.h"

namespace orvix::art {

CxImage DrawButtonFace(const std::string& caption, FaceLook look) {
  constexpr int kW = 88;
  constexpr int kH = 26;
  CxImage image = NewImage(kW, kH, kBand);
  Canvas c(image);
  Colour top = MakeColour(236, 92, 200);
  Colour bottom = MakeColour(150, 20, 118);
  Colour border = kBrown;
  Colour ink = MakeColour(255, 214, 80);
  Colour shadow = MakeColour(70, 20, 8);
  int dy = 0;
  switch (look) {
    case FaceLook::Normal: break;
    case FaceLook::Hover:
      top = MakeColour(255, 150, 236);
      bottom = MakeColour(200, 56, 168);
      ink = MakeColour(255, 240, 150);
      break;
    case FaceLook::Pressed:
      top = MakeColour(120, 14, 94);
      bottom = MakeColour(176, 40, 140);
      ink = MakeColour(230, 180, 60);
      dy = 1;
      break;
    case FaceLook::Disabled:
      top = MakeColour(176, 170, 176);
      bottom = MakeColour(120, 116, 122);
      border = MakeColour(80, 76, 80);
      ink = MakeColour(214, 212, 214);
      shadow = MakeColour(96, 94, 96);
      break;
  }
  c.RoundedFill({0, 0, kW - 1, kH - 1}, 12, border);
  GradientRounded(c, {2, 2, kW - 3, kH - 3}, 10, top, bottom);
  // Glass highlight on the upper half.
  if (look != FaceLook::Pressed)
    for (int y = 4; y <= 9; ++y)
      for (int x = 9; x <= kW - 10; ++x) c.Blend(x, y, MakeColour(250, 250, 250), 70 - (y - 4) * 10);
  CentredShadowText(c, {0, dy, kW - 1, kH - 1 + dy}, caption, ink, shadow);
  return image;
}

}  // namespace orvix::art
