// The timers of the terminal front end: what the main window's SetTimer and
// KillTimer give the play controller on Windows, on a loop of our own. A timer
// fires every `ms` until it is killed; setting it again restarts its count.
// Time is the desktop's tick counter and waiting is its Sleep, so the loop runs
// as well on the simulated desktop's virtual clock.
//
// Timers fire from FireDue, which the loop calls on every message pump (also
// the pumps inside the controller's own pauses, as WM_TIMER arrives on
// Windows). A timer whose handler is still running is not fired again from a
// pump inside that handler; the controller's flags guard the rest.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "platform/Desktop.h"

namespace orvix::linuxapp {

class TimerLoop {
 public:
  // Longest sleep between two looks at the stop condition.
  static constexpr std::uint32_t kLongestSleepMs = 50;

  explicit TimerLoop(Desktop& desktop) : desktop_(desktop) {}
  TimerLoop(const TimerLoop&) = delete;
  TimerLoop& operator=(const TimerLoop&) = delete;

  // As the system does, a period below 10 ms is 10 ms.
  void SetTimer(int id, std::uint32_t ms);
  void KillTimer(int id);
  bool IsSet(int id) const { return timers_.count(id) != 0; }
  // The tick at which the timer fires next (0 when it is not set).
  std::uint32_t DueTick(int id) const;

  // Called with the timer's id each time it fires.
  std::function<void(int id)> onTimer;

  // Fires every timer that is due, earliest due first (timers due at the same
  // tick in the order they were set), each at most once per call.
  void FireDue();

  // Pumps the desktop's messages, fires the due timers and sleeps until
  // the next one is due, until `done` holds; `done` is asked at least every
  // kLongestSleepMs.
  void RunUntil(const std::function<bool()>& done);

 private:
  struct Timer {
    std::uint32_t periodMs = 0;
    std::uint32_t due = 0;
    std::uint64_t order = 0;  // when it was set: breaks ties between equal due ticks
  };
  // The timer to fire next among those due at `now`; false when none is due.
  bool NextDue(std::uint32_t now, const std::set<int>& firedThisCall, int& id) const;
  // Milliseconds until the earliest timer is due (kLongestSleepMs at most).
  std::uint32_t SleepBeforeNext();

  Desktop& desktop_;
  std::map<int, Timer> timers_;
  std::set<int> inHandler_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace orvix::linuxapp
