#include "app/linux/TimerLoop.h"

#include <algorithm>

namespace orvix::linuxapp {

namespace {
// The system's bounds for a timer's period (USER_TIMER_MINIMUM and _MAXIMUM):
// a zero period must not fire without end, a huge one not wrap the tick counter.
constexpr std::uint32_t kShortestPeriodMs = 10;
constexpr std::uint32_t kLongestPeriodMs = 0x7FFFFFFF;

// Ticks compared through their signed difference, so the counter's wrap does no harm.
bool NotLater(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b) <= 0; }
}  // namespace

void TimerLoop::SetTimer(int id, std::uint32_t ms) {
  ms = std::clamp(ms, kShortestPeriodMs, kLongestPeriodMs);
  timers_[id] = Timer{ms, desktop_.TickCount() + ms, nextOrder_++};
}

void TimerLoop::KillTimer(int id) { timers_.erase(id); }

std::uint32_t TimerLoop::DueTick(int id) const {
  const auto it = timers_.find(id);
  return it == timers_.end() ? 0 : it->second.due;
}

bool TimerLoop::NextDue(std::uint32_t now, const std::set<int>& firedThisCall, int& id) const {
  const Timer* best = nullptr;
  for (const auto& [timerId, timer] : timers_) {
    if (!NotLater(timer.due, now) || firedThisCall.count(timerId) || inHandler_.count(timerId)) continue;
    if (!best || static_cast<std::int32_t>(timer.due - best->due) < 0 ||
        (timer.due == best->due && timer.order < best->order)) {
      best = &timer;
      id = timerId;
    }
  }
  return best != nullptr;
}

void TimerLoop::FireDue() {
  const std::uint32_t now = desktop_.TickCount();
  std::set<int> fired;
  int id = 0;
  // Looked up afresh after every handler: a handler may kill or set any timer.
  while (NextDue(now, fired, id)) {
    fired.insert(id);
    Timer& timer = timers_[id];
    // Re-armed before the handler runs, as a system timer is: the handler may kill it or set it anew.
    timer.due = desktop_.TickCount() + timer.periodMs;
    inHandler_.insert(id);
    if (onTimer) onTimer(id);
    inHandler_.erase(id);
  }
}

std::uint32_t TimerLoop::SleepBeforeNext() {
  const std::uint32_t now = desktop_.TickCount();
  std::uint32_t wait = kLongestSleepMs;
  for (const auto& [id, timer] : timers_) {
    if (inHandler_.count(id)) continue;
    if (NotLater(timer.due, now)) return 0;
    wait = std::min(wait, timer.due - now);
  }
  return wait;
}

void TimerLoop::RunUntil(const std::function<bool()>& done) {
  while (!done()) {
    desktop_.PumpMessages();
    FireDue();
    if (done()) return;
    const std::uint32_t wait = SleepBeforeNext();
    if (wait) desktop_.Sleep(wait);
  }
}

}  // namespace orvix::linuxapp
