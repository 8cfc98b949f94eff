#include "game/BrowserFrame.h"

#include <algorithm>
#include <cstring>

#include "game/Bilinear.h"
#include "game/Canvas.h"
#include "game/DrawRatio.h"
#include "game/GameLayout.h"

namespace orvix::refgame {

namespace {

// Display scales the frame draws; others are held to these.
constexpr int kMinScale = 50;
constexpr int kMaxScale = 500;

constexpr Colour kTabStrip = MakeColour(222, 225, 230);
constexpr Colour kToolbar = MakeColour(255, 255, 255);
constexpr Colour kPageBack = MakeColour(236, 232, 244);
constexpr Colour kSiteBar = MakeColour(84, 40, 140);

void DrawChrome(Canvas& c, const BrowserLook& look, int width) {
  c.Fill({0, 0, width - 1, 33}, kTabStrip);
  // The active tab.
  c.RoundedFill({8, 6, 250, 40}, 8, kToolbar);
  c.Disc(24, 20, 6, MakeColour(190, 30, 40));
  c.Disc(24, 20, 3, MakeColour(255, 210, 60));
  std::string title = look.tabTitle;
  if (title.size() > 32) {
    title.resize(29);
    title += "...";
  }
  c.Text(38, 17, title, MakeColour(40, 40, 44));
  c.Text(236, 17, "*", MakeColour(90, 90, 96));
  c.Text(262, 17, "+", MakeColour(90, 90, 96));
  // Window buttons.
  c.Fill({width - 120, 0, width - 1, 0}, kTabStrip);
  c.Fill({width - 104, 16, width - 96, 16}, MakeColour(40, 40, 44));
  c.Frame({width - 64, 12, width - 56, 20}, MakeColour(40, 40, 44));
  c.Text(width - 26, 13, "*", MakeColour(40, 40, 44));
  // Toolbar: back, forward, reload, the address bar.
  c.Fill({0, 34, width - 1, 69}, kToolbar);
  c.Text(14, 48, "<", MakeColour(90, 90, 96));
  c.Text(38, 48, ">", MakeColour(170, 170, 176));
  c.Disc(66, 51, 6, MakeColour(90, 90, 96));
  c.Disc(66, 51, 4, kToolbar);
  c.Fill({68, 44, 73, 49}, kToolbar);
  c.RoundedFill({90, 39, std::max(100, width - 60), 64}, 12, MakeColour(241, 243, 244));
  c.Disc(106, 51, 4, MakeColour(120, 120, 126));
  c.Text(120, 48, look.address, MakeColour(32, 33, 36));
  c.Fill({0, 69, width - 1, 69}, MakeColour(200, 202, 206));
}

// The site's page at 100 %: a header bar, the game, a side column.
void DrawPage(CxImage& page, const GameView& view) {
  Canvas c(page);
  const int w = static_cast<int>(page.GetWidth());
  const int h = static_cast<int>(page.GetHeight());
  c.Fill({0, 0, w - 1, h - 1}, kPageBack);
  c.Fill({0, 0, w - 1, 29}, kSiteBar);
  c.Text(14, 8, "GAMES", MakeColour(255, 220, 80), 2);
  c.Text(90, 12, "SLOTS   CARDS   PUZZLE   WORD", MakeColour(230, 220, 250));
  CxImage game;
  RenderGame(view, game);
  const Point g = BrowserFrame::kGameInPage;
  for (int y = 0; y < layout::kCanvasHeight && g.y + y < h; ++y) {
    const int n = std::min(layout::kCanvasWidth, w - g.x);
    if (n > 0) std::memcpy(page.Row(g.y + y) + 3 * g.x, game.Row(y), 3 * n);
  }
  const int side = g.x + layout::kCanvasWidth + 24;
  if (side + 120 < w) {
    c.RoundedFill({side, g.y, w - 16, g.y + 180}, 8, MakeColour(255, 255, 255));
    c.Text(side + 12, g.y + 12, "HOW TO PLAY", kSiteBar);
    c.Text(side + 12, g.y + 32, "PICK A BET", MakeColour(60, 60, 70));
    c.Text(side + 12, g.y + 44, "PULL SPIN", MakeColour(60, 60, 70));
    c.Text(side + 12, g.y + 56, "LINE UP 3", MakeColour(60, 60, 70));
  }
}

}  // namespace

Point BrowserFrame::AnchorInWindow() {
  return Point{kPageOrigin.x + kGameInPage.x + layout::kAnchorInCanvas.x, kPageOrigin.y + kGameInPage.y + layout::kAnchorInCanvas.y};
}

void BrowserFrame::Render(const GameView& view, const BrowserLook& look, int width, int height, int zoomPercent, CxImage& out) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  out.Create(width, height, 24);
  Canvas c(out);
  c.Fill({0, 0, width - 1, height - 1}, kPageBack);
  DrawChrome(c, look, width);
  const int pageWidth = width - 2 * kPageOrigin.x;
  const int pageHeight = height - kPageOrigin.y - 1;
  if (pageWidth > 0 && pageHeight > 0) {
    zoomPercent = std::clamp(zoomPercent, 10, 500);
    // The page is laid out for the visible size divided by the zoom, then scaled.
    CxImage page;
    page.Create(std::max(1, pageWidth * 100 / zoomPercent + 1), std::max(1, pageHeight * 100 / zoomPercent + 1), 24);
    DrawPage(page, view);
    CxImage shown;
    if (zoomPercent == 100) shown = std::move(page);
    else ScalePicture(page, zoomPercent, shown);
    for (int y = 0; y < pageHeight && y < static_cast<int>(shown.GetHeight()); ++y) {
      const int n = std::min(pageWidth, static_cast<int>(shown.GetWidth()));
      std::memcpy(out.Row(kPageOrigin.y + y) + 3 * kPageOrigin.x, shown.Row(y), 3 * n);
    }
  }
  c.Frame({0, 0, width - 1, height - 1}, MakeColour(120, 120, 128));
}

Point BrowserFrame::PageOrigin(int scalePercent) {
  const DrawRatio scale = PageRatio(std::clamp(scalePercent, kMinScale, kMaxScale), 100);
  return Point{ScaleRounded(kPageOrigin.x, scale), ScaleRounded(kPageOrigin.y, scale)};
}

void BrowserFrame::Render(const GameView& view, const BrowserLook& look, int width, int height, int zoomPercent,
                          int scalePercent, CxImage& out) {
  if (scalePercent == 100) {
    Render(view, look, width, height, zoomPercent, out);
    return;
  }
  width = std::max(width, 1);
  height = std::max(height, 1);
  zoomPercent = std::clamp(zoomPercent, 10, 500);
  scalePercent = std::clamp(scalePercent, kMinScale, kMaxScale);
  const DrawRatio scale = PageRatio(scalePercent, 100);
  // The tab strip, toolbar and frame, laid out for the window's size at 100 % and magnified.
  CxImage own;
  own.Create(std::max<long>(1, width * scale.den / scale.num + 1), std::max<long>(1, height * scale.den / scale.num + 1), 24);
  {
    Canvas c(own);
    const int w = static_cast<int>(own.GetWidth());
    const int h = static_cast<int>(own.GetHeight());
    c.Fill({0, 0, w - 1, h - 1}, kPageBack);
    DrawChrome(c, look, w);
    c.Frame({0, 0, w - 1, h - 1}, MakeColour(120, 120, 128));
  }
  ResampleBilinear(own, scale, width, height, out);

  const Point origin = PageOrigin(scalePercent);
  const int pageWidth = width - 2 * origin.x;
  const int pageHeight = height - origin.y - origin.x;
  if (pageWidth <= 0 || pageHeight <= 0) return;
  const DrawRatio ratio = PageRatio(scalePercent, zoomPercent);
  CxImage shown;
  if (ratio.IsOne()) {
    shown.Create(pageWidth, pageHeight, 24);
    DrawPage(shown, view);
  } else {
    // Laid out for the visible size divided by scale x zoom, then magnified.
    CxImage page;
    page.Create(std::max<long>(1, pageWidth * ratio.den / ratio.num + 2), std::max<long>(1, pageHeight * ratio.den / ratio.num + 2), 24);
    DrawPage(page, view);
    ResampleBilinear(page, ratio, pageWidth, pageHeight, shown);
  }
  for (int y = 0; y < pageHeight; ++y) std::memcpy(out.Row(origin.y + y) + 3 * origin.x, shown.Row(y), 3 * pageWidth);
}

int BrowserFrame::HitTest(const GameView& view, Point p, int zoomPercent, int scalePercent) {
  zoomPercent = std::clamp(zoomPercent, 10, 500);
  if (scalePercent != 100) {
    scalePercent = std::clamp(scalePercent, kMinScale, kMaxScale);
    const Point origin = PageOrigin(scalePercent);
    const long px = p.x - origin.x;
    const long py = p.y - origin.y;
    if (px < 0 || py < 0) return -1;
    // The page point under the window point: window pixels divided by scale x zoom.
    const DrawRatio ratio = PageRatio(scalePercent, zoomPercent);
    const int gx = static_cast<int>(px * ratio.den / ratio.num) - kGameInPage.x - layout::kAnchorInCanvas.x;
    const int gy = static_cast<int>(py * ratio.den / ratio.num) - kGameInPage.y - layout::kAnchorInCanvas.y;
    return GameButtonAt(view, gx, gy);
  }
  const int px = p.x - kPageOrigin.x;
  const int py = p.y - kPageOrigin.y;
  if (px < 0 || py < 0) return -1;
  const int gx = px * 100 / zoomPercent - kGameInPage.x - layout::kAnchorInCanvas.x;
  const int gy = py * 100 / zoomPercent - kGameInPage.y - layout::kAnchorInCanvas.y;
  return GameButtonAt(view, gx, gy);
}

int BrowserFrame::ZoomStep(int zoomPercent, int direction) {
  const int* begin = std::begin(kZoomLevels);
  const int* end = std::end(kZoomLevels);
  if (direction > 0) {
    const int* next = std::upper_bound(begin, end, zoomPercent);
    return next == end ? *(end - 1) : *next;
  }
  const int* at = std::lower_bound(begin, end, zoomPercent);
  return at == begin ? *begin : *(at - 1);
}

}  // namespace orvix::refgame
