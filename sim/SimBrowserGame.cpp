#include "sim/SimBrowserGame.h"

namespace orvix {

namespace {

constexpr int kVkOemPlus = 0xBB;   // '=' and '+'
constexpr int kVkOemMinus = 0xBD;  // '-'
constexpr int kVkAdd = 0x6B;
constexpr int kVkSubtract = 0x6D;

}  // namespace

SimBrowserGame::SimBrowserGame(SimDesktop& desktop, Rect outer, GameModel::Config config, int zoomPercent, std::string title)
    : desktop_(desktop),
      model_(std::make_shared<GameModel>(config)),
      zoom_(std::make_shared<int>(zoomPercent)),
      clicks_(std::make_shared<std::vector<Click>>()) {
  window_ = desktop_.AddWindow(kClassName, title, outer);
  SimDesktop::Window& w = desktop_.Get(window_);
  SimDesktop* d = &desktop_;
  auto model = model_;
  auto zoom = zoom_;
  auto clicks = clicks_;
  const WindowId id = window_;
  w.painter = [d, model, zoom, id](CxImage& picture) {
    const std::uint32_t now = d->TickCount();
    model->Update(now);
    const int width = static_cast<int>(picture.GetWidth());
    const int height = static_cast<int>(picture.GetHeight());
    BrowserLook look;
    look.tabTitle = d->WindowTitle(id, 250);
    BrowserFrame::Render(ViewOf(*model, now), look, width, height, *zoom, picture);
  };
  w.onMouse = [d, model, zoom, clicks](std::uint32_t flags, Point p) {
    if (!(flags & kMouseLeftDown)) return;
    const std::uint32_t now = d->TickCount();
    model->Update(now);
    const int button = BrowserFrame::HitTest(ViewOf(*model, now), p, *zoom);
    clicks->push_back(Click{p, button});
    switch (button) {
      case 0: model->PressSpin(now); break;
      case 1: model->PressBetOne(now); break;
      case 2: model->PressBetMax(now); break;
      case 4: model->PressPlayAgain(now); break;
      default: break;
    }
  };
  // The window sees key events only; it keeps the control key's state itself.
  auto controlDown = std::make_shared<bool>(false);
  w.onKey = [zoom, controlDown](const KeyInput& key) {
    const bool up = (key.flags & kKeyUp) != 0;
    if (key.virtualKey == kVkControl) {
      *controlDown = !up;
      return;
    }
    if (up || !*controlDown) return;
    if (key.virtualKey == kVk0) *zoom = 100;
    else if (key.virtualKey == kVkOemPlus || key.virtualKey == kVkAdd) *zoom = BrowserFrame::ZoomStep(*zoom, +1);
    else if (key.virtualKey == kVkOemMinus || key.virtualKey == kVkSubtract) *zoom = BrowserFrame::ZoomStep(*zoom, -1);
  };
}

}  // namespace orvix
