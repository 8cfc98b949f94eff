#include "game/BrowserGameSession.h"

#include <algorithm>

#include "game/GameLayout.h"

namespace orvix::refgame {

namespace {

constexpr int kVkControl = 0x11;
constexpr int kVk0 = 0x30;
constexpr int kVkNumpad0 = 0x60;
constexpr int kVkAdd = 0x6B;
constexpr int kVkSubtract = 0x6D;
constexpr int kVkOemPlus = 0xBB;   // the '=' / '+' key
constexpr int kVkOemMinus = 0xBD;  // the '-' key

}  // namespace

BrowserGameSession::BrowserGameSession(GameModel::Config config, int zoomPercent, LogSink log)
    : model_(config), zoom_(std::clamp(zoomPercent, 25, 300)), log_(std::move(log)) {}

void BrowserGameSession::SetZoom(int zoomPercent) {
  zoomPercent = std::clamp(zoomPercent, 25, 300);
  if (zoomPercent == zoom_) return;
  zoom_ = zoomPercent;
  if (log_) log_("zoom " + std::to_string(zoom_));
}

void BrowserGameSession::FlushEvents() {
  for (const GameEvent& e : model_.TakeEvents())
    if (log_) log_(e.Describe());
}

template <typename ButtonUnder>
int BrowserGameSession::Press(Point logged, std::uint32_t nowMs, ButtonUnder hit) {
  model_.Update(nowMs);
  FlushEvents();
  const int button = hit(ViewOf(model_, nowMs));
  if (log_) log_("click x=" + std::to_string(logged.x) + " y=" + std::to_string(logged.y) + " button=" + std::to_string(button));
  switch (button) {
    case 0: model_.PressSpin(nowMs); break;
    case 1: model_.PressBetOne(nowMs); break;
    case 2: model_.PressBetMax(nowMs); break;
    case 4: model_.PressPlayAgain(nowMs); break;
    default: break;
  }
  FlushEvents();
  return button;
}

int BrowserGameSession::Click(Point p, std::uint32_t nowMs) {
  return Press(p, nowMs, [&](const GameView& view) { return BrowserFrame::HitTest(view, p, zoom_, scale_); });
}

int BrowserGameSession::ClickGame(Point p, std::uint32_t nowMs) {
  return Press(p, nowMs, [&](const GameView& view) {
    return GameButtonAt(view, p.x - layout::kAnchorInCanvas.x, p.y - layout::kAnchorInCanvas.y);
  });
}

bool BrowserGameSession::KeyDown(int vk, bool controlDown) {
  if (!controlDown || vk == kVkControl) return false;
  const int before = zoom_;
  if (vk == kVk0 || vk == kVkNumpad0) SetZoom(defaultZoom_);
  else if (vk == kVkOemPlus || vk == kVkAdd) SetZoom(BrowserFrame::ZoomStep(zoom_, +1));
  else if (vk == kVkOemMinus || vk == kVkSubtract) SetZoom(BrowserFrame::ZoomStep(zoom_, -1));
  return zoom_ != before;
}

bool BrowserGameSession::Tick(std::uint32_t nowMs) {
  const bool wasSpinning = model_.Spinning();
  model_.Update(nowMs);
  FlushEvents();
  return wasSpinning;
}

void BrowserGameSession::Render(int width, int height, std::uint32_t nowMs, CxImage& out) const {
  BrowserFrame::Render(ViewOf(model_, nowMs), look_, width, height, zoom_, scale_, out);
}

}  // namespace orvix::refgame
