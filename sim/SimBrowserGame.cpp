#include "sim/SimBrowserGame.h"

namespace orvix {

SimBrowserGame::State::State(GameModel::Config config, int zoom)
    : session(config, zoom, [this](const std::string& line) { log.push_back(line); }) {}

SimBrowserGame::SimBrowserGame(SimDesktop& desktop, Rect outer, GameModel::Config config, int zoomPercent, std::string title)
    : state_(std::make_shared<State>(config, zoomPercent)) {
  window_ = desktop.AddWindow(kClassName, title, outer);
  state_->session.Look().tabTitle = title;
  SimDesktop::Window& w = desktop.Get(window_);
  SimDesktop* d = &desktop;
  std::shared_ptr<State> state = state_;
  w.painter = [d, state](CxImage& picture) {
    const std::uint32_t now = d->TickCount();
    state->session.Tick(now);
    state->session.Render(static_cast<int>(picture.GetWidth()), static_cast<int>(picture.GetHeight()), now, picture);
  };
  w.onMouse = [d, state](std::uint32_t flags, Point p) {
    if (!(flags & kMouseLeftDown)) return;
    state->clicks.push_back(Click{p, state->session.Click(p, d->TickCount())});
  };
  // The window sees key events only; it keeps the control key's state itself.
  w.onKey = [state](const KeyInput& key) {
    const bool up = (key.flags & kKeyUp) != 0;
    if (key.virtualKey == kVkControl) state->controlDown = !up;
    else if (!up) state->session.KeyDown(key.virtualKey, state->controlDown);
  };
}

}  // namespace orvix
