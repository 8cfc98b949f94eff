#include "game/GameRenderer.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "game/Canvas.h"
#include "game/DigitFont.h"
#include "game/GameLayout.h"

namespace orvix::refgame {

using namespace layout;

namespace {

constexpr Colour kBackdrop = MakeColour(38, 14, 52);
constexpr Colour kGold = MakeColour(226, 178, 60);
constexpr Colour kGoldDark = MakeColour(140, 96, 24);
constexpr Colour kCabinetTop = MakeColour(120, 18, 34);
constexpr Colour kCabinetBottom = MakeColour(64, 8, 20);
constexpr Colour kSteelTop = MakeColour(58, 58, 66);
constexpr Colour kSteelBottom = MakeColour(30, 30, 36);
constexpr Colour kLcdBack = MakeColour(170, 192, 150);
constexpr Colour kLcdInk = MakeColour(18, 26, 18);
constexpr Colour kWhite = MakeColour(255, 255, 255);
constexpr int kSymbolPitch = 68;  // vertical distance of symbols on a reel strip

// Each reel's strip: the symbols in the order they pass the payline.
constexpr int kStrips[3][kSymbolCount] = {{0, 3, 1, 4, 2, 5}, {2, 0, 5, 1, 3, 4}, {4, 1, 0, 2, 5, 3}};

// --- the lamp: high-contrast columns and alternating rows, so that a picture of
// it at any other scale differs in every window of a few pixels ---
Colour Dim(Colour c) { return MakeColour(RedOf(c) * 55 / 100, GreenOf(c) * 55 / 100, BlueOf(c) * 55 / 100); }

Colour LampPixel(LampLook look, int dx, int dy) {
  static const Colour kCoreNormal[4] = {MakeColour(20, 90, 160), MakeColour(40, 160, 220), MakeColour(120, 220, 255), MakeColour(230, 255, 255)};
  static const Colour kCoreSpin[4] = {MakeColour(160, 20, 60), MakeColour(220, 40, 120), MakeColour(255, 110, 190), MakeColour(255, 230, 250)};
  static const Colour kCapSilver[4] = {MakeColour(90, 90, 105), MakeColour(150, 150, 165), MakeColour(205, 205, 215), MakeColour(255, 255, 255)};
  static const Colour kCapGold[4] = {MakeColour(140, 90, 10), MakeColour(200, 140, 20), MakeColour(240, 190, 40), MakeColour(255, 240, 150)};
  static const Colour kBezel[3] = {MakeColour(70, 70, 82), MakeColour(150, 150, 160), MakeColour(36, 36, 44)};
  const int ax = std::abs(dx);
  if (ax > kLampHalfWidth) return kBezel[std::min(ax - kLampHalfWidth - 1, 2)];
  const Colour* palette;
  if (std::abs(dy) <= kLampCoreHalf) palette = look == LampLook::Spinning ? kCoreSpin : kCoreNormal;
  else palette = look == LampLook::Win ? kCapGold : kCapSilver;
  const Colour c = palette[kLampHalfWidth - ax];
  return (dy & 1) ? Dim(c) : c;
}

Colour Shifted(Colour c, int shift) {
  const auto channel = [shift](int v) { return std::clamp(v + shift, 0, 255); };
  return MakeColour(channel(RedOf(c)), channel(GreenOf(c)), channel(BlueOf(c)));
}

void DrawLamp(Canvas& c, LampLook look, int shift) {
  c.Disc(0, 0, 18, MakeColour(24, 24, 30));
  c.Disc(0, 0, 16, MakeColour(96, 96, 110));
  c.Disc(0, 0, 15, MakeColour(50, 50, 60));
  for (int dy = -kLampHalfHeight - 1; dy <= kLampHalfHeight + 1; ++dy)
    for (int dx = -kLampBezel; dx <= kLampBezel; ++dx)
      c.Put(dx, dy, Shifted(std::abs(dy) > kLampHalfHeight ? MakeColour(36, 36, 44) : LampPixel(look, dx, dy), shift));
}

void DrawNumber(Canvas& c, const PixelArea& area, long value, Colour ink) {
  for (const DigitCell& cell : LayOutNumber(value, area.right - area.left)) {
    const DigitShape& g = DigitShapeOf(cell.digit);
    for (int row = 0; row < kDigitHeight; ++row)
      for (int col = 0; col < g.width; ++col)
        if (g.rows[row][col] == '#') c.Put(area.left + cell.column + col, area.top + row, ink);
  }
}

void DrawCentredText(Canvas& c, const PixelArea& box, const std::string& text, Colour ink, int scale = 1) {
  const int x = (box.left + box.right + 1 - Canvas::TextWidth(text, scale)) / 2;
  const int y = (box.top + box.bottom + 1 - 7 * scale) / 2;
  c.Text(x, y, text, ink, scale);
}

void DrawSymbol(Canvas& c, int cx, int cy, int symbol) {
  switch (symbol) {
    case 0:  // cherries
      c.Fill({cx - 8, cy - 16, cx - 7, cy + 2}, MakeColour(40, 120, 30));
      c.Fill({cx + 6, cy - 16, cx + 7, cy + 4}, MakeColour(40, 120, 30));
      c.Fill({cx - 8, cy - 17, cx + 7, cy - 16}, MakeColour(40, 120, 30));
      c.Disc(cx - 8, cy + 7, 9, MakeColour(150, 0, 20));
      c.Disc(cx - 9, cy + 6, 7, MakeColour(220, 20, 40));
      c.Disc(cx + 8, cy + 10, 9, MakeColour(150, 0, 20));
      c.Disc(cx + 7, cy + 9, 7, MakeColour(220, 20, 40));
      c.Disc(cx - 11, cy + 3, 2, kWhite);
      c.Disc(cx + 4, cy + 6, 2, kWhite);
      break;
    case 1:  // lemon
      for (int y = -13; y <= 13; ++y)
        for (int x = -19; x <= 19; ++x)
          if (x * x * 169 + y * y * 361 <= 169 * 361) c.Put(cx + x, cy + y, x * x * 169 + y * y * 361 > 130 * 300 ? MakeColour(200, 160, 0) : MakeColour(250, 220, 40));
      c.Disc(cx - 6, cy - 5, 3, MakeColour(255, 250, 170));
      break;
    case 2:  // bell
      c.Disc(cx, cy - 17, 3, kGoldDark);
      for (int y = -15; y <= 10; ++y) {
        const int half = 7 + (y + 15) * 11 / 25;
        c.Fill({cx - half, cy + y, cx + half, cy + y}, Mix(MakeColour(255, 210, 60), MakeColour(190, 120, 10), (y + 15) * 8));
      }
      c.Fill({cx - 20, cy + 11, cx + 20, cy + 13}, kGoldDark);
      c.Disc(cx, cy + 16, 4, kGoldDark);
      c.Fill({cx - 4, cy - 10, cx - 2, cy + 4}, MakeColour(255, 245, 180));
      break;
    case 3:  // BAR
      c.RoundedFill({cx - 24, cy - 12, cx + 24, cy + 12}, 4, MakeColour(20, 20, 20));
      c.Frame({cx - 21, cy - 9, cx + 21, cy + 9}, MakeColour(200, 200, 200));
      DrawCentredText(c, {cx - 24, cy - 12, cx + 24, cy + 12}, "BAR", kWhite, 2);
      break;
    case 4:  // seven
      c.Text(cx - 11, cy - 16, "7", MakeColour(90, 0, 0), 5);
      c.Text(cx - 13, cy - 18, "7", MakeColour(230, 20, 30), 5);
      break;
    default:  // gem
      for (int y = -18; y <= 18; ++y)
        for (int x = -18; x <= 18; ++x)
          if (std::abs(x) + std::abs(y) <= 18) c.Put(cx + x, cy + y, (x < 0) == (y < 0) ? MakeColour(60, 110, 230) : MakeColour(30, 60, 170));
      c.Fill({cx - 4, cy - 8, cx - 2, cy - 6}, MakeColour(200, 230, 255));
      break;
  }
}

constexpr PixelArea kReelWindow{-300, 30, 60, 244};
constexpr int kReelLeft[3] = {-292, -175, -58};
constexpr int kReelWidth = 111;
constexpr int kReelTop = 36;
constexpr int kReelBottom = 238;
constexpr int kPaylineY = 137;

void DrawReels(Canvas& c, const GameView& v) {
  c.Fill(kReelWindow, kGoldDark);
  c.Frame(kReelWindow, kGold);
  c.Fill({kReelWindow.left + 3, kReelWindow.top + 3, kReelWindow.right - 3, kReelWindow.bottom - 3}, MakeColour(20, 8, 12));
  for (int reel = 0; reel < 3; ++reel) {
    const PixelArea strip{kReelLeft[reel], kReelTop, kReelLeft[reel] + kReelWidth, kReelBottom};
    // The reel face, lighter in the middle like a drum.
    for (int y = strip.top; y <= strip.bottom; ++y) {
      const int d = std::abs(y - kPaylineY);
      c.Fill({strip.left, y, strip.right, y}, Mix(MakeColour(252, 248, 236), MakeColour(150, 140, 130), d * 255 / 120));
    }
    int index = 0;  // a symbol that is not on the strip shows the strip's first
    while (index < kSymbolCount && kStrips[reel][index] != v.stops[reel]) ++index;
    if (index == kSymbolCount) index = 0;
    const int shift = v.spinning ? v.reelShift[reel] % (kSymbolPitch * kSymbolCount) : 0;
    const int cx = strip.left + kReelWidth / 2;
    for (int k = -3; k <= 3; ++k) {
      const int cy = kPaylineY + k * kSymbolPitch + shift % kSymbolPitch;
      const int symbol = kStrips[reel][((index - k - shift / kSymbolPitch) % kSymbolCount + 2 * kSymbolCount) % kSymbolCount];
      if (cy < strip.top - 30 || cy > strip.bottom + 30) continue;
      CxImage cell;
      cell.Create(64, 64, 24);
      Canvas cellCanvas(cell, {32, 32});
      for (int y = -32; y < 32; ++y)
        for (int x = -32; x < 32; ++x) cellCanvas.Put(x, y, c.Get(cx + x, cy + y));
      DrawSymbol(cellCanvas, 0, 0, symbol);
      for (int y = -32; y < 32; ++y)
        if (cy + y >= strip.top && cy + y <= strip.bottom)
          for (int x = -32; x < 32; ++x) c.Put(cx + x, cy + y, cellCanvas.Get(x, y));
    }
    if (v.spinning) {
      // Motion blur: each line mixed with the lines above it.
      for (int x = strip.left; x <= strip.right; ++x)
        for (int y = strip.bottom; y >= strip.top + 6; --y) c.Put(x, y, Mix(c.Get(x, y), c.Get(x, y - 6), 128));
    }
    c.Frame({strip.left - 1, strip.top - 1, strip.right + 1, strip.bottom + 1}, MakeColour(60, 40, 30));
  }
  c.Fill({kReelWindow.left + 3, kPaylineY, kReelWindow.right - 3, kPaylineY}, MakeColour(220, 30, 30));
  c.Fill({kReelWindow.left + 3, kPaylineY - 1, kReelWindow.left + 6, kPaylineY + 1}, MakeColour(220, 30, 30));
  c.Fill({kReelWindow.right - 6, kPaylineY - 1, kReelWindow.right - 3, kPaylineY + 1}, MakeColour(220, 30, 30));
}

void DrawPaytable(Canvas& c) {
  const PixelArea box{70, 30, 226, 244};
  c.Fill(box, MakeColour(18, 12, 40));
  c.Frame(box, kGold);
  c.Frame({box.left + 2, box.top + 2, box.right - 2, box.bottom - 2}, kGoldDark);
  DrawCentredText(c, {box.left, 38, box.right, 48}, "PAYS", kGold, 1);
  struct Row {
    int symbol;
    const char* pays;
  } rows[] = {{4, "150"}, {5, "75"}, {3, "40"}, {2, "20"}, {1, "15"}, {0, "10"}};
  for (int i = 0; i < 6; ++i) {
    const int y = 58 + i * 28;
    CxImage small;
    small.Create(48, 48, 24);
    Canvas sc(small, {24, 24});
    sc.Fill({-24, -24, 23, 23}, MakeColour(18, 12, 40));
    DrawSymbol(sc, 0, 0, rows[i].symbol);
    // Three small symbols at half size.
    for (int k = 0; k < 3; ++k)
      for (int yy = -12; yy < 12; ++yy)
        for (int xx = -12; xx < 12; ++xx) c.Put(96 + k * 26 + xx, y + yy, sc.Get(xx * 2, yy * 2));
    c.Text(174, y - 3, "*", kGold);
    c.Text(184, y - 3, rows[i].pays, kWhite);
  }
}

void DrawControlPanel(Canvas& c, const GameView& v) {
  const PixelArea panel{-320, 252, 228, 326};
  c.VerticalGradient(panel, kSteelTop, kSteelBottom);
  c.Frame(panel, kGoldDark);

  // Bet and win LCDs.
  c.Fill({kBetDisplay.left - 2, kBetDisplay.top - 2, kBetDisplay.right + 2, kBetDisplay.bottom + 2}, MakeColour(12, 12, 14));
  c.Fill(kBetDisplay, kLcdBack);
  DrawNumber(c, kBetArea, v.bet, kLcdInk);
  c.Text(kBetDisplay.right + 6, 272, "BET", kGold);
  c.Fill({kWinDisplay.left - 2, kWinDisplay.top - 2, kWinDisplay.right + 2, kWinDisplay.bottom + 2}, MakeColour(12, 12, 14));
  c.Fill(kWinDisplay, kLcdBack);
  DrawNumber(c, kWinArea, v.lastWin, kLcdInk);
  c.Text(kWinDisplay.right + 6, 300, "WIN", kGold);

  // Bet one: face, arrow icon, label.
  {
    const bool lit = v.ControlLit(1);
    const bool maxed = lit && v.bet == 5;
    const Colour top = !lit ? MakeColour(74, 74, 78) : maxed ? MakeColour(236, 186, 50) : MakeColour(70, 186, 80);
    const Colour bottom = !lit ? MakeColour(44, 44, 48) : maxed ? MakeColour(170, 116, 20) : MakeColour(28, 110, 40);
    c.RoundedFill(kBetOneButton, 5, bottom);
    c.RoundedFill({kBetOneButton.left + 1, kBetOneButton.top + 1, kBetOneButton.right - 1, kBetOneButton.bottom - 3}, 5, top);
    const PixelArea icon{kCut166.left, kCut166.top, kCut166.right, kCut166.bottom};
    const Colour iconBack = !lit ? MakeColour(98, 98, 100) : maxed ? MakeColour(255, 252, 236) : MakeColour(246, 240, 176);
    const Colour iconInk = !lit ? MakeColour(60, 60, 62) : maxed ? MakeColour(170, 60, 0) : MakeColour(20, 96, 30);
    c.Fill(icon, iconBack);
    static const char* kArrow[8] = {"....#....", "...###...", "..#####..", ".#######.", "...###...", "...###...", "...###...", "........."};
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 9; ++x)
        if (kArrow[y][x] == '#') c.Put(icon.left + x, icon.top + y, iconInk);
    const Colour label = !lit ? MakeColour(120, 120, 120) : maxed ? MakeColour(90, 40, 0) : kWhite;
    c.Text(-109, 267, "BET", label);
    c.Text(-109, 277, "ONE", label);
  }
  // Bet max.
  {
    const bool lit = v.ControlLit(2);
    const bool maxed = lit && v.bet == 5;
    const Colour top = !lit ? MakeColour(74, 74, 78) : maxed ? MakeColour(236, 186, 50) : MakeColour(60, 130, 226);
    const Colour bottom = !lit ? MakeColour(44, 44, 48) : maxed ? MakeColour(170, 116, 20) : MakeColour(22, 64, 150);
    c.RoundedFill(kBetMaxButton, 6, bottom);
    c.RoundedFill({kBetMaxButton.left + 1, kBetMaxButton.top + 1, kBetMaxButton.right - 1, kBetMaxButton.bottom - 3}, 6, top);
    const Colour label = !lit ? MakeColour(120, 120, 120) : maxed ? MakeColour(90, 40, 0) : kWhite;
    c.Text(-125, 302, "BET MAX", label);
  }
  // Spin: the big red button with its label running down.
  {
    const bool lit = v.ControlLit(0);
    const Colour top = lit ? MakeColour(240, 50, 44) : MakeColour(92, 34, 34);
    const Colour bottom = lit ? MakeColour(150, 12, 12) : MakeColour(52, 18, 18);
    c.RoundedFill({kSpinButton.left - 2, kSpinButton.top - 2, kSpinButton.right + 2, kSpinButton.bottom + 2}, 12, MakeColour(20, 20, 24));
    for (int y = kSpinButton.top; y <= kSpinButton.bottom; ++y) {
      const Colour line = Mix(top, bottom, (y - kSpinButton.top) * 255 / (kSpinButton.bottom - kSpinButton.top));
      for (int x = kSpinButton.left; x <= kSpinButton.right; ++x) {
        const int dx = x < kSpinButton.left + 11 ? kSpinButton.left + 11 - x : (x > kSpinButton.right - 11 ? x - (kSpinButton.right - 11) : 0);
        const int dy = y < kSpinButton.top + 11 ? kSpinButton.top + 11 - y : (y > kSpinButton.bottom - 11 ? y - (kSpinButton.bottom - 11) : 0);
        if (dx * dx + dy * dy <= 121) c.Put(x, y, line);
      }
    }
    c.Fill({kSpinButton.left + 4, kSpinButton.top + 8, kSpinButton.left + 5, kSpinButton.bottom - 8}, lit ? MakeColour(255, 150, 140) : MakeColour(110, 60, 60));
    const Colour label = lit ? kWhite : MakeColour(130, 96, 96);
    const char* letters[4] = {"S", "P", "I", "N"};
    for (int i = 0; i < 4; ++i) c.Text(-10, 276 + 8 * i, letters[i], label);
  }
  // The coin tray.
  c.RoundedFill({24, 262, 220, 318}, 8, MakeColour(22, 22, 26));
  c.RoundedFill({28, 266, 216, 314}, 6, MakeColour(46, 42, 40));
  DrawCentredText(c, {28, 270, 216, 282}, "GOOD LUCK!", kGold, 1);
  c.Fill({100, 292, 144, 297}, MakeColour(10, 10, 10));
  c.Frame({98, 290, 146, 299}, MakeColour(150, 150, 160));
}

void DrawTopOfMachine(Canvas& c, const GameView& v) {
  // Marquee with the title and a ring of bulbs.
  const PixelArea marquee{-316, -72, -24, -22};
  c.RoundedFill(marquee, 8, MakeColour(14, 16, 60));
  c.RoundedFill({marquee.left + 3, marquee.top + 3, marquee.right - 3, marquee.bottom - 3}, 6, MakeColour(30, 34, 110));
  for (int x = marquee.left + 10; x <= marquee.right - 10; x += 14) {
    c.Disc(x, marquee.top + 6, 2, (x / 14) % 2 ? MakeColour(255, 250, 200) : MakeColour(255, 200, 40));
    c.Disc(x, marquee.bottom - 6, 2, (x / 14) % 2 ? MakeColour(255, 200, 40) : MakeColour(255, 250, 200));
  }
  const int titleWidth = Canvas::TextWidth("CORVANA", 4);
  const int titleX = (marquee.left + marquee.right + 1 - titleWidth) / 2;
  c.Text(titleX + 2, -60, "CORVANA", MakeColour(90, 40, 0), 4);
  c.Text(titleX, -62, "CORVANA", kGold, 4);

  DrawLamp(c, v.Lamp(), v.lampShift);

  // The token display with its label, and the signal lamp below-left of it.
  c.Text(kTokensDisplay.left + 14, -19, "TOKENS", kGold);
  c.Frame({kTokensDisplay.left - 1, kTokensDisplay.top - 1, kTokensDisplay.right + 1, kTokensDisplay.bottom + 1}, MakeColour(128, 128, 136));
  c.Fill(kTokensDisplay, 0x000000);
  DrawNumber(c, kTokensArea, v.tokens, kOrangeDigit);

  const bool panel = v.playAgainShown && v.playAgainWay == PlayAgainWay::LampPanel;
  c.Disc(25, 20, 8, MakeColour(20, 20, 24));
  c.Disc(25, 20, 7, panel ? kSignalOrange : MakeColour(92, 52, 22));
  if (panel) {
    c.Disc(23, 18, 2, MakeColour(255, 236, 170));
    c.Fill(kPlayAgainPanel, kPanelDark);
    c.RoundedFill(kPanelPlayAgainButton, 4, MakeColour(200, 30, 40));
    c.RoundedFill({kPanelPlayAgainButton.left + 1, kPanelPlayAgainButton.top + 1, kPanelPlayAgainButton.right - 1, kPanelPlayAgainButton.bottom - 2}, 4, MakeColour(236, 60, 60));
    DrawCentredText(c, kPanelPlayAgainButton, "PLAY AGAIN", kWhite);
  }
}

void DrawGameOver(Canvas& c, const GameView& v) {
  c.Shade({kReelWindow.left + 3, kReelWindow.top + 3, kReelWindow.right - 3, kReelWindow.bottom - 3}, 150);
  DrawCentredText(c, {kReelWindow.left, 90, kReelWindow.right, 130}, "GAME OVER", MakeColour(255, 220, 80), 3);
  if (v.playAgainWay == PlayAgainWay::InGameButton) {
    c.RoundedFill({kPlayAgainButton.left - 1, kPlayAgainButton.top - 1, kPlayAgainButton.right + 1, kPlayAgainButton.bottom + 1}, 6, MakeColour(90, 50, 0));
    c.RoundedFill(kPlayAgainButton, 5, MakeColour(250, 204, 44));
    DrawCentredText(c, kPlayAgainButton, "PLAY AGAIN", MakeColour(150, 0, 0));
  } else {
    DrawCentredText(c, {kReelWindow.left, 150, kReelWindow.right, 170}, "PRESS PLAY AGAIN ABOVE", MakeColour(230, 230, 230));
  }
}

}  // namespace

LampLook GameView::Lamp() const {
  if (spinning) return LampLook::Spinning;
  if (lastWin > 0 && !playAgainShown) return LampLook::Win;
  return LampLook::Normal;
}

GameView ViewOf(const GameModel& model, std::uint32_t nowMs) {
  GameView v;
  v.tokens = model.Tokens();
  v.bet = model.Bet();
  v.lastWin = model.LastWin();
  v.spinning = model.Spinning();
  v.playAgainShown = model.PlayAgainOffered();
  v.playAgainWay = model.CurrentPlayAgainWay();
  v.stops = model.Stops();
  v.lampShift = model.GetConfig().lampShift;
  v.litAtTopBet = model.GetConfig().litAtTopBet;
  if (v.spinning) {
    const std::uint32_t elapsed = nowMs - model.SpinStartMs();
    for (int reel = 0; reel < 3; ++reel) v.reelShift[reel] = static_cast<int>((elapsed * (3 + reel) / 4) % 100000);
  }
  return v;
}

void RenderGame(const GameView& view, CxImage& out) {
  out.Create(kCanvasWidth, kCanvasHeight, 24);
  Canvas c(out, kAnchorInCanvas);
  const Point o{-kAnchorInCanvas.x, -kAnchorInCanvas.y};
  c.Fill({o.x, o.y, o.x + kCanvasWidth - 1, o.y + kCanvasHeight - 1}, kBackdrop);
  // Cabinet: gold trim around a dark red body.
  const PixelArea cabinet{-326, -80, 233, 331};
  c.RoundedFill(cabinet, 14, kGoldDark);
  c.RoundedFill({cabinet.left + 2, cabinet.top + 2, cabinet.right - 2, cabinet.bottom - 2}, 12, kGold);
  for (int y = cabinet.top + 5; y <= cabinet.bottom - 5; ++y) {
    const Colour line = Mix(kCabinetTop, kCabinetBottom, (y - cabinet.top) * 255 / (cabinet.bottom - cabinet.top));
    for (int x = cabinet.left + 5; x <= cabinet.right - 5; ++x) {
      const int dx = x < cabinet.left + 15 ? cabinet.left + 15 - x : (x > cabinet.right - 15 ? x - (cabinet.right - 15) : 0);
      const int dy = y < cabinet.top + 15 ? cabinet.top + 15 - y : (y > cabinet.bottom - 15 ? y - (cabinet.bottom - 15) : 0);
      if (dx * dx + dy * dy <= 100) c.Put(x, y, line);
    }
  }
  DrawTopOfMachine(c, view);
  DrawReels(c, view);
  DrawPaytable(c);
  DrawControlPanel(c, view);
  if (view.playAgainShown) DrawGameOver(c, view);
}

void ScalePicture(const CxImage& source, int zoomPercent, CxImage& out) {
  zoomPercent = std::clamp(zoomPercent, 10, 500);
  const int sw = static_cast<int>(source.GetWidth());
  const int sh = static_cast<int>(source.GetHeight());
  const int w = std::max(1, sw * zoomPercent / 100);
  const int h = std::max(1, sh * zoomPercent / 100);
  out.Create(w, h, 24);
  if (sw == 0 || sh == 0) return;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* src = source.Row(std::min(sh - 1, y * 100 / zoomPercent));
    std::uint8_t* dst = out.Row(y);
    for (int x = 0; x < w; ++x) {
      const int sx = std::min(sw - 1, x * 100 / zoomPercent);
      dst[3 * x] = src[3 * sx];
      dst[3 * x + 1] = src[3 * sx + 1];
      dst[3 * x + 2] = src[3 * sx + 2];
    }
  }
}

void RenderGame(const GameModel& model, std::uint32_t nowMs, int zoomPercent, CxImage& out) {
  CxImage full;
  RenderGame(ViewOf(model, nowMs), full);
  if (zoomPercent == 100) {
    out = std::move(full);
    return;
  }
  ScalePicture(full, zoomPercent, out);
}

int GameButtonAt(const GameView& v, int x, int y) {
  const Point p{x, y};
  if (v.playAgainShown) {
    const PixelArea& button = v.playAgainWay == PlayAgainWay::LampPanel ? kPanelPlayAgainButton : kPlayAgainButton;
    if (Contains(button, p)) return 4;
  }
  if (Contains(kSpinButton, p)) return 0;
  if (Contains(kBetOneButton, p)) return 1;
  if (Contains(kBetMaxButton, p)) return 2;
  return -1;
}

}  // namespace orvix::refgame
