// The main window as the play controller sees it, in a terminal: the timers
// are the front end's timer loop; the status line's panes, the hint display
// and the AutoPlay button's look are kept for the commands to print, and each
// change is announced through `onChange`. There is no AutoPlay button on the
// screen, so no window is it.
#pragma once
#include <functional>
#include <limits>
#include <string>

#include "app/linux/TimerLoop.h"
#include "play/PlayWindow.h"

namespace orvix::linuxapp {

class TerminalPlayWindow : public PlayWindow {
 public:
  // A window id that no desktop gives out.
  static constexpr WindowId kNoButton = std::numeric_limits<WindowId>::max();

  explicit TerminalPlayWindow(TimerLoop& timers) : timers_(timers) {}

  void SetTimer(int id, std::uint32_t ms) override { timers_.SetTimer(id, ms); }
  void KillTimer(int id) override { timers_.KillTimer(id); }
  void SetPaneText(int pane, const std::string& text) override;
  void SetAutoPlayLook(bool running) override;
  void ShowState(const std::string& state) override;
  void MarkNextPress(const PressList& presses) override;
  WindowId AutoPlayButton() override { return kNoButton; }

  // Pane 0 status, 1 clock, 2 spins, 3 best, 4 unused; "" for any other.
  const std::string& Pane(int pane) const;
  // The state string shown last ("" before the first).
  const std::string& State() const { return state_; }
  // The presses marked last, and how often a press list was marked.
  const PressList& MarkedPresses() const { return marked_; }
  int Marks() const { return marks_; }
  bool AutoPlayLook() const { return autoPlayLook_; }

  std::function<void()> onChange;
  // AutoPlay started (true) or stopped (false), right when its toggle ends.
  std::function<void(bool running)> onAutoPlayLook;

 private:
  void Changed() {
    if (onChange) onChange();
  }

  TimerLoop& timers_;
  std::string panes_[5];
  std::string state_;
  PressList marked_;
  int marks_ = 0;
  bool autoPlayLook_ = false;
};

}  // namespace orvix::linuxapp
