// The skin of the main window, 227 x 328: gold frame, DISPLAY panel with a red
// brick wall, STATS box, gems, four button sockets and a marble status bar.
#include <cmath>

#include "Art.h"

namespace orvix::art {

namespace {

constexpr int kWidth = 227;
constexpr int kHeight = 328;

// A deterministic hash for small variations in the bricks and the marble.
int Noise(int x, int y) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<int>((h ^ (h >> 16)) & 0xFF);
}

void GoldBevel(Canvas& c, const PixelArea& r, int width) {
  const Colour shades[5] = {kGoldDark, kGoldLight, kGold, kGold, kGoldDark};
  for (int i = 0; i < width; ++i) {
    const Colour shade = shades[i * 4 / std::max(1, width - 1)];
    c.Frame({r.left + i, r.top + i, r.right - i, r.bottom - i}, shade);
  }
}

void BrickWall(Canvas& c, const PixelArea& r) {
  const Colour mortar = MakeColour(70, 12, 14);
  c.Fill(r, mortar);
  constexpr int kBrickW = 18;
  constexpr int kBrickH = 9;
  for (int row = 0; r.top + row * kBrickH <= r.bottom; ++row) {
    const int top = r.top + row * kBrickH;
    const int shift = (row % 2) ? kBrickW / 2 : 0;
    for (int col = -1; r.left + col * kBrickW - shift <= r.right; ++col) {
      const int left = r.left + col * kBrickW + shift;
      const int tint = Noise(col + 7, row + 3) % 40;
      const Colour face = MakeColour(170 + tint, 34 + tint / 3, 30 + tint / 4);
      const Colour lower = MakeColour(120 + tint, 22, 20);
      for (int y = top + 1; y <= top + kBrickH - 1; ++y) {
        for (int x = left + 1; x <= left + kBrickW - 1; ++x) {
          if (x < r.left || x > r.right || y < r.top || y > r.bottom) continue;
          Colour p = Mix(face, lower, (y - top) * 255 / kBrickH);
          if (y == top + 1) p = Mix(p, MakeColour(240, 120, 100), 90);  // lit upper edge
          p = Mix(p, 0, Noise(x, y) % 24);
          c.Put(x, y, p);
        }
      }
    }
  }
  // A soft shadow along the top and left inner edges: the wall sits in the frame.
  for (int i = 0; i < 6; ++i) {
    for (int x = r.left; x <= r.right; ++x) c.Blend(x, r.top + i, 0, 120 - i * 20);
    for (int y = r.top; y <= r.bottom; ++y) c.Blend(r.left + i, y, 0, 120 - i * 20);
  }
}

void Plaque(Canvas& c, const PixelArea& r, const std::string& text) {
  c.RoundedFill({r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}, 4, kGoldDark);
  GradientRounded(c, r, 3, MakeColour(52, 16, 30), MakeColour(24, 6, 14));
  c.Frame({r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, MakeColour(90, 40, 30));
  CentredShadowText(c, r, text, kGold, MakeColour(10, 2, 4));
}

void Gem(Canvas& c, int cx, int cy, int radius, Colour colour) {
  for (int y = -radius; y <= radius; ++y)
    for (int x = -radius; x <= radius; ++x) {
      if (std::abs(x) + std::abs(y) > radius) continue;
      const bool upperLeft = x + y < 0;
      Colour p = upperLeft ? Mix(colour, MakeColour(250, 250, 250), 70) : Mix(colour, 0, 70);
      if (std::abs(x) + std::abs(y) == radius) p = Mix(colour, 0, 140);
      c.Put(cx + x, cy + y, p);
    }
  c.Put(cx - 1, cy - 2, MakeColour(250, 250, 240));
}

void Socket(Canvas& c, const PixelArea& r) {
  c.RoundedFill(r, 12, kBrown);
  GradientRounded(c, {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, 10, MakeColour(90, 10, 70),
                  MakeColour(150, 30, 120));
}

void Marble(Canvas& c, const PixelArea& r) {
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) {
      const double vein = std::sin(x * 0.07 + 2.5 * std::sin(y * 0.35 + x * 0.031) + 1.7 * std::sin(x * 0.013));
      int v = 176 + static_cast<int>(22 * vein) + Noise(x, y) % 9 - 4;
      if (std::abs(vein) < 0.06) v -= 40;  // a dark vein
      c.Put(x, y, MakeColour(v, v, v + 4));
    }
  c.Frame(r, MakeColour(96, 96, 104));
  c.Fill({r.left + 1, r.top + 1, r.right - 1, r.top + 1}, MakeColour(226, 226, 232));
}

}  // namespace

CxImage DrawSkin() {
  CxImage image = NewImage(kWidth, kHeight, kBand);
  Canvas c(image);
  // A faint vertical sheen on the band.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) c.Put(x, y, Mix(kBand, MakeColour(110, 24, 58), Noise(x / 3, y) % 20));
  // Behind the buttons the band is flat, so that the faces' corners match it.
  c.Fill({4, 234, kWidth - 5, 303}, kBand);
  GoldBevel(c, {0, 0, kWidth - 1, kHeight - 1}, 4);

  // DISPLAY panel: the hint display shows this from skin point (11, 11).
  GoldBevel(c, {7, 7, 219, 189}, 3);
  c.Frame({10, 10, 216, 186}, MakeColour(40, 8, 10));
  BrickWall(c, {11, 11, 215, 185});
  Plaque(c, {77, 16, 149, 29}, "DISPLAY");

  // STATS box with the spins, best-win and spare panes.
  c.RoundedFill({5, 190, 221, 221}, 4, kGoldDark);
  GradientRounded(c, {6, 191, 220, 220}, 3, MakeColour(250, 244, 222), MakeColour(226, 214, 178));
  c.Text(186, 210, "STATS", MakeColour(150, 110, 50));

  // A row of gems and a gold rule above the buttons.
  const Colour gems[4] = {MakeColour(220, 30, 50), MakeColour(40, 170, 80), MakeColour(50, 90, 220),
                          MakeColour(240, 170, 20)};
  for (int i = 0; i < 10; ++i) Gem(c, 22 + i * 20, 227, 4, gems[i % 4]);
  c.Fill({4, 232, kWidth - 5, 232}, kGoldDark);
  c.Fill({4, 233, kWidth - 5, 233}, kGold);

  // Sockets under the four button faces (88 x 26 at the buttons' corners).
  Socket(c, {17, 237, 104, 262});
  Socket(c, {121, 237, 208, 262});
  Socket(c, {17, 271, 104, 296});
  Socket(c, {121, 271, 208, 296});

  // The marble status bar.
  c.Fill({4, 303, kWidth - 5, 304}, kGoldDark);
  Marble(c, {4, 305, kWidth - 5, kHeight - 5});
  return image;
}

}  // namespace orvix::art
