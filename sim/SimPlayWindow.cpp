#include "sim/SimPlayWindow.h"

namespace orvix {

namespace {
// Virtual times compared through their signed difference, so a wrap does no harm.
bool NotLater(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b) <= 0; }
}  // namespace

SimPlayWindow::SimPlayWindow(SimDesktop& desktop) : desktop_(desktop) {
  autoPlayButton_ = desktop_.AddWindow("Button", "AutoPlay", kAutoPlayButtonRect);
  desktop_.onPump = [this] { DeliverDue(); };
}

SimPlayWindow::~SimPlayWindow() { desktop_.onPump = nullptr; }

void SimPlayWindow::SetTimer(int id, std::uint32_t ms) {
  timers_[id] = Timer{ms, desktop_.TickCount() + ms};
}

void SimPlayWindow::KillTimer(int id) { timers_.erase(id); }

void SimPlayWindow::SetPaneText(int pane, const std::string& text) {
  if (pane < 0 || pane >= 5) return;
  panes[pane] = text;
  ++paneWrites[pane];
}

void SimPlayWindow::SetAutoPlayLook(bool running) {
  autoPlayLook = running;
  ++lookChanges;
}

void SimPlayWindow::ShowState(const std::string& state) { shownState = state; }

void SimPlayWindow::MarkNextPress(const PressList& presses) {
  markedPresses = presses;
  ++marks;
}

std::uint32_t SimPlayWindow::TimerPeriod(int id) const {
  auto it = timers_.find(id);
  return it == timers_.end() ? 0 : it->second.periodMs;
}

std::uint32_t SimPlayWindow::TimerDue(int id) const {
  auto it = timers_.find(id);
  return it == timers_.end() ? 0 : it->second.due;
}

void SimPlayWindow::At(std::uint32_t tick, std::function<void()> action) { actions_.emplace(tick, std::move(action)); }

bool SimPlayWindow::NextDue(std::uint32_t limit, std::uint32_t& due) const {
  bool any = false;
  for (const auto& [id, timer] : timers_) {
    if (NotLater(timer.due, limit) && (!any || NotLater(timer.due, due))) {
      due = timer.due;
      any = true;
    }
  }
  if (!actions_.empty()) {
    const std::uint32_t first = actions_.begin()->first;
    if (NotLater(first, limit) && (!any || NotLater(first, due))) {
      due = first;
      any = true;
    }
  }
  return any;
}

void SimPlayWindow::DeliverDue() {
  const std::uint32_t now = desktop_.TickCount();
  // Actions first: a user's click queued before a timer falls due.
  while (!actions_.empty() && NotLater(actions_.begin()->first, now)) {
    std::function<void()> action = std::move(actions_.begin()->second);
    actions_.erase(actions_.begin());
    action();
  }
  // Each due timer fires once per pump; it is re-armed before its handler runs,
  // so a pump inside the handler does not fire it again.
  std::vector<int> due;
  for (const auto& [id, timer] : timers_)
    if (NotLater(timer.due, now)) due.push_back(id);
  for (int id : due) {
    auto it = timers_.find(id);
    if (it == timers_.end() || !NotLater(it->second.due, desktop_.TickCount())) continue;
    it->second.due = desktop_.TickCount() + it->second.periodMs;
    if (recordFired) fired.emplace_back(id, desktop_.TickCount());
    if (onTimer) onTimer(id);
  }
}

void SimPlayWindow::RunUntil(std::uint32_t tick) {
  std::uint32_t due = 0;
  while (NextDue(tick, due)) {
    if (!NotLater(due, desktop_.TickCount())) desktop_.SetTick(due);
    DeliverDue();
  }
  if (!NotLater(tick, desktop_.TickCount())) desktop_.SetTick(tick);
}

bool SimPlayWindow::RunUntil(const std::function<bool()>& condition, std::uint32_t maxMs) {
  const std::uint32_t end = desktop_.TickCount() + maxMs;
  std::uint32_t due = 0;
  while (!condition()) {
    if (!NextDue(end, due)) {
      if (!NotLater(end, desktop_.TickCount())) desktop_.SetTick(end);
      return condition();
    }
    if (!NotLater(due, desktop_.TickCount())) desktop_.SetTick(due);
    DeliverDue();
  }
  return true;
}

}  // namespace orvix
