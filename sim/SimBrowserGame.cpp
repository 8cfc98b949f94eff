#include "sim/SimBrowserGame.h"

namespace orvix {

namespace {

bool SameView(const refgame::GameView& a, const refgame::GameView& b) {
  return a.tokens == b.tokens && a.bet == b.bet && a.lastWin == b.lastWin && a.spinning == b.spinning &&
         a.playAgainShown == b.playAgainShown && a.playAgainWay == b.playAgainWay && a.stops == b.stops &&
         a.reelShift == b.reelShift && a.lampShift == b.lampShift && a.litAtTopBet == b.litAtTopBet;
}

bool SameLook(const refgame::BrowserLook& a, const refgame::BrowserLook& b) { return a.tabTitle == b.tabTitle && a.address == b.address; }

}  // namespace

SimBrowserGame::State::State(refgame::GameModel::Config config, int zoom)
    : session(config, zoom, [this](const std::string& line) { log.push_back(line); }) {}

void SimBrowserGame::State::TakeClick(Point p, std::uint32_t now) {
  clicks.push_back(Click{p, session.Click(p, now)});
  if (pictureLagMs > 0) RecordView(now);
}

void SimBrowserGame::State::RecordView(std::uint32_t now) {
  const refgame::GameView view = refgame::ViewOf(session.Model(), now);
  if (!pastViews.empty() && SameView(pastViews.back().view, view)) return;
  pastViews.push_back(PastView{now, view});
}

refgame::GameView SimBrowserGame::State::ShownView(std::uint32_t now) {
  RecordView(now);
  // The newest view drawn at least the lag ago; older ones are never shown again.
  const std::uint32_t due = now - pictureLagMs;
  std::size_t shown = 0;
  for (std::size_t i = 1; i < pastViews.size(); ++i)
    if (due - pastViews[i].sinceMs < 0x80000000u) shown = i;
  pastViews.erase(pastViews.begin(), pastViews.begin() + static_cast<std::ptrdiff_t>(shown));
  return pastViews.front().view;
}

SimBrowserGame::SimBrowserGame(SimDesktop& desktop, WindowRect outer, refgame::GameModel::Config config, int zoomPercent, std::string title)
    : desktop_(desktop), state_(std::make_shared<State>(config, zoomPercent)) {
  window_ = desktop.AddWindow(kClassName, title, outer);
  state_->session.Look().tabTitle = title;
  SimDesktop::Window& w = desktop.Get(window_);
  SimDesktop* d = &desktop;
  std::shared_ptr<State> state = state_;
  w.painter = [d, state](CxImage& picture) {
    const std::uint32_t now = d->TickCount();
    // A stalled page takes the input queued meanwhile all at once, in order.
    if (!state->pending.empty() && now - state->pending.front().dueMs < 0x80000000u) {
      for (const State::PendingClick& click : state->pending) state->TakeClick(click.windowPoint, now);
      state->pending.clear();
    }
    state->session.Tick(now);
    const int width = static_cast<int>(picture.GetWidth());
    const int height = static_cast<int>(picture.GetHeight());
    const refgame::GameModel& model = state->session.Model();
    const std::uint32_t shown = state->stillReels && model.Spinning() ? model.SpinStartMs() : now;
    const refgame::GameView view = state->pictureLagMs > 0 ? state->ShownView(now) : refgame::ViewOf(model, shown);
    if (state->picture.IsValid() && SameView(view, state->view) && width == state->width && height == state->height &&
        state->session.Zoom() == state->zoom && state->session.Scale() == state->scale && SameLook(state->session.Look(), state->look)) {
      picture = state->picture;
      return;
    }
    if (state->pictureLagMs > 0)
      refgame::BrowserFrame::Render(view, state->session.Look(), width, height, state->session.Zoom(),
                                    state->session.Scale(), picture);
    else
      state->session.Render(width, height, shown, picture);
    state->picture = picture;
    state->view = view;
    state->width = width;
    state->height = height;
    state->zoom = state->session.Zoom();
    state->scale = state->session.Scale();
    state->look = state->session.Look();
  };
  w.onMouse = [d, state](std::uint32_t flags, Point p) {
    if (!(flags & kMouseLeftDown)) return;
    if (state->clicksToLose > 0) {
      --state->clicksToLose;
      return;
    }
    if (state->inputLagMs > 0) state->pending.push_back(State::PendingClick{p, d->TickCount() + state->inputLagMs});
    else state->TakeClick(p, d->TickCount());
  };
  // The window sees key events only; it keeps the control key's state itself.
  w.onKey = [state](const KeyInput& key) {
    const bool up = (key.flags & kKeyUp) != 0;
    if (key.virtualKey == kVkControl) state->controlDown = !up;
    else if (!up) state->session.KeyDown(key.virtualKey, state->controlDown);
  };
}

void SimBrowserGame::SetDefaultZoom(int zoomPercent) {
  state_->session.SetDefaultZoom(zoomPercent);
  desktop_.Get(window_).defaultZoom = StoredDefaultZoom{StoredDefaultZoom::Kind::Set, zoomPercent / 100.0};
}

void SimBrowserGame::SetScale(int scalePercent) {
  state_->session.SetScale(scalePercent);
  desktop_.Get(window_).dpi = scalePercent * kDefaultDpi / 100;
}

}  // namespace orvix
