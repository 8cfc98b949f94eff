#include "game/TemplateCutter.h"

#include <algorithm>
#include <cstring>

#include "game/DigitFont.h"
#include "game/GameLayout.h"
#include "game/GameRenderer.h"
#include "res/resource.h"

namespace orvix::refgame {

using namespace layout;

namespace {

const int kDarkDigits[8] = {0, 1, 2, 3, 4, 5, 6, 9};

// Copies an anchor-relative inclusive rectangle out of a rendered canvas.
void Cut(const CxImage& canvas, const PixelArea& r, CxImage& out) {
  const int w = r.right - r.left + 1;
  const int h = r.bottom - r.top + 1;
  out.Create(w, h, 24);
  for (int y = 0; y < h; ++y)
    std::memcpy(out.Row(y), canvas.Row(kAnchorInCanvas.y + r.top + y) + 3 * (kAnchorInCanvas.x + r.left), 3 * w);
}

void Recolour(CxImage& image, Colour kept, Colour other, int tolerance) {
  for (std::uint32_t y = 0; y < image.GetHeight(); ++y) {
    std::uint8_t* p = image.Row(y);
    for (std::uint32_t x = 0; x < image.GetWidth(); ++x, p += 3) {
      const bool keep = std::abs(p[0] - BlueOf(kept)) <= tolerance && std::abs(p[1] - GreenOf(kept)) <= tolerance &&
                        std::abs(p[2] - RedOf(kept)) <= tolerance;
      const Colour c = keep ? kept : other;
      p[0] = static_cast<std::uint8_t>(BlueOf(c));
      p[1] = static_cast<std::uint8_t>(GreenOf(c));
      p[2] = static_cast<std::uint8_t>(RedOf(c));
    }
  }
}

// Renders `view`, finds digit `digit` among the cells of `value` in `area` and cuts its cell.
bool CutDigit(GameView view, const PixelArea& area, long value, int digit, Colour kept, Colour other, int tolerance, CxImage& out) {
  CxImage canvas;
  RenderGame(view, canvas);
  for (const DigitCell& cell : LayOutNumber(value, area.right - area.left)) {
    if (cell.digit != digit) continue;
    const int left = area.left + cell.column;
    Cut(canvas, PixelArea{left, area.top, left + DigitShapeOf(digit).width - 1, area.top + kDigitHeight - 1}, out);
    Recolour(out, kept, other, tolerance);
    return true;
  }
  return false;
}

}  // namespace

const std::vector<int>& OrangeDigitTemplates() {
  static const std::vector<int> ids = {IDB_ORANGE_0, IDB_ORANGE_1, IDB_ORANGE_2, IDB_ORANGE_3, IDB_ORANGE_4,
                                       IDB_ORANGE_5, IDB_ORANGE_6, IDB_ORANGE_7, IDB_ORANGE_8, IDB_ORANGE_9};
  return ids;
}

const std::vector<int>& DarkDigitTemplates() {
  static const std::vector<int> ids = {IDB_DARK_0, IDB_DARK_1, IDB_DARK_2, IDB_DARK_3, IDB_DARK_4, IDB_DARK_5, IDB_DARK_6, IDB_DARK_9};
  return ids;
}

int DigitOfTemplate(int id) {
  const std::vector<int>& orange = OrangeDigitTemplates();
  for (int d = 0; d < 10; ++d)
    if (orange[d] == id) return d;
  const std::vector<int>& dark = DarkDigitTemplates();
  for (int i = 0; i < 8; ++i)
    if (dark[i] == id) return kDarkDigits[i];
  return -1;
}

const std::vector<TemplateSpec>& AllTemplateSpecs() {
  static const std::vector<TemplateSpec> specs = [] {
    std::vector<TemplateSpec> s = {
        {IDB_ANCHOR_PRIMARY_1, 7, 23}, {IDB_ANCHOR_PRIMARY_2, 6, 25}, {IDB_ANCHOR_PRIMARY_3, 7, 25},
        {IDB_ANCHOR_FALLBACK_1, 13, 13}, {IDB_ANCHOR_FALLBACK_2, 13, 13}, {IDB_PROBE_SPIN, 11, 22},
        {IDB_PROBE_BETONE_1, 9, 8}, {IDB_PROBE_BETONE_2, 6, 6}, {IDB_PROBE_BETMAX_1, 11, 8},
        {IDB_PROBE_BETMAX_2, 10, 9}, {IDB_PROBE_PLAYAGAIN, 12, 9},
    };
    for (int id : OrangeDigitTemplates()) s.push_back({id, DigitOfTemplate(id) == 1 ? 4 : 7, 10});
    for (int id : DarkDigitTemplates()) s.push_back({id, DigitOfTemplate(id) == 1 ? 4 : 7, 10});
    return s;
  }();
  return specs;
}

bool CutTemplate(int id, CxImage& out) {
  out.Destroy();
  GameView normal;  // ordinary play: bet 1, 100 tokens, no win, reels still
  GameView spinning = normal;
  spinning.spinning = true;
  GameView winning = normal;
  winning.lastWin = 20;
  GameView betFive = normal;
  betFive.bet = 5;
  GameView gameOver = normal;
  gameOver.playAgainShown = true;
  gameOver.playAgainWay = PlayAgainWay::InGameButton;

  struct Control {
    int id;
    const GameView* view;
    PixelArea cut;
  } controls[] = {
      {IDB_ANCHOR_PRIMARY_1, &normal, kCut998},   {IDB_ANCHOR_PRIMARY_2, &spinning, kCut997},
      {IDB_ANCHOR_PRIMARY_3, &winning, kCut996},  {IDB_ANCHOR_FALLBACK_1, &normal, kCut157},
      {IDB_ANCHOR_FALLBACK_2, &spinning, kCut193}, {IDB_PROBE_SPIN, &normal, kCut165},
      {IDB_PROBE_BETONE_1, &normal, kCut166},     {IDB_PROBE_BETONE_2, &betFive, kCut190},
      {IDB_PROBE_BETMAX_1, &normal, kCut167},     {IDB_PROBE_BETMAX_2, &betFive, kCut191},
      {IDB_PROBE_PLAYAGAIN, &gameOver, kCut192},
  };
  for (const Control& control : controls) {
    if (control.id != id) continue;
    CxImage canvas;
    RenderGame(*control.view, canvas);
    Cut(canvas, control.cut, out);
    return true;
  }

  const int digit = DigitOfTemplate(id);
  if (digit < 0) return false;
  const std::vector<int>& orange = OrangeDigitTemplates();
  if (std::find(orange.begin(), orange.end(), id) != orange.end()) {
    GameView tokens = normal;
    tokens.tokens = 1234567890;
    return CutDigit(tokens, kTokensArea, tokens.tokens, digit, kOrangeDigit, kOrangeOther, kOrangeTolerance, out);
  }
  GameView win = normal;
  win.lastWin = digit == 0 || digit == 6 || digit == 9 ? 690 : 12345;
  return CutDigit(win, kWinArea, win.lastWin, digit, kDarkKept, kDarkOther, kDarkTolerance, out);
}

}  // namespace orvix::refgame
