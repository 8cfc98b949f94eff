// The main window as the play controller sees it, on the simulated desktop: its
// timers run on the desktop's virtual clock and fire from the message pump (so
// also during the controller's own pauses), the status line, the button look and
// the hint display are recorded, and the AutoPlay button is a window of its own.
// User actions can be scheduled at virtual times; they run from the pump too.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "play/PlayWindow.h"
#include "sim/SimDesktop.h"

namespace orvix {

class SimPlayWindow : public PlayWindow {
 public:
  // The AutoPlay button's screen rectangle (right and bottom exclusive).
  static constexpr WindowRect kAutoPlayButtonRect{1600, 950, 1704, 982};

  explicit SimPlayWindow(SimDesktop& desktop);
  SimPlayWindow(const SimPlayWindow&) = delete;
  SimPlayWindow& operator=(const SimPlayWindow&) = delete;
  ~SimPlayWindow() override;

  // --- PlayWindow ---
  void SetTimer(int id, std::uint32_t ms) override;
  void KillTimer(int id) override;
  void SetPaneText(int pane, const std::string& text) override;
  void SetAutoPlayLook(bool running) override;
  void ShowState(const std::string& state) override;
  void MarkNextPress(const PressList& presses) override;
  WindowId AutoPlayButton() override { return autoPlayButton_; }

  // --- the window's message handling ---
  // WM_TIMER, called with the timer's id when it fires.
  std::function<void(int id)> onTimer;

  // --- time ---
  // Runs `action` from the first pump at or after the virtual time `tick`.
  void At(std::uint32_t tick, std::function<void()> action);
  void After(std::uint32_t ms, std::function<void()> action) { At(desktop_.TickCount() + ms, std::move(action)); }
  // Moves the clock to `tick`, firing every timer and action in time order on the way.
  void RunUntil(std::uint32_t tick);
  void RunFor(std::uint32_t ms) { RunUntil(desktop_.TickCount() + ms); }
  // Runs until `condition` holds, at most `maxMs` of virtual time; its last value.
  bool RunUntil(const std::function<bool()>& condition, std::uint32_t maxMs);
  // What one message pump does: fires what is due.
  void DeliverDue();

  // --- the record ---
  bool IsTimerSet(int id) const { return timers_.count(id) != 0; }
  std::uint32_t TimerPeriod(int id) const;
  // Virtual time at which the timer fires next.
  std::uint32_t TimerDue(int id) const;
  std::string panes[5];
  // How often each pane was written.
  int paneWrites[5] = {0, 0, 0, 0, 0};
  bool autoPlayLook = false;
  int lookChanges = 0;
  std::string shownState;
  PressList markedPresses;
  int marks = 0;
  // Every timer fired, in order (cleared by the tests when they like).
  std::vector<std::pair<int, std::uint32_t>> fired;
  bool recordFired = true;

 private:
  struct Timer {
    std::uint32_t periodMs = 0;
    std::uint32_t due = 0;
  };
  // Earliest due timer or action, if any is due at or before `limit`.
  bool NextDue(std::uint32_t limit, std::uint32_t& due) const;

  SimDesktop& desktop_;
  WindowId autoPlayButton_ = 0;
  std::map<int, Timer> timers_;
  std::multimap<std::uint32_t, std::function<void()>> actions_;
};

}  // namespace orvix
