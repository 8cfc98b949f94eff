// What the play controller needs of the main window: its timers, its status
// line, the look of its buttons, the hint display and the AutoPlay button.
// The Win32 main window implements it; the native tests use a fake.
#pragma once
#include <cstdint>
#include <string>

#include "play/Engine.h"
#include "platform/Types.h"

namespace orvix {

class PlayWindow {
 public:
  virtual ~PlayWindow() = default;

  // The window's timers by id (SetTimer / KillTimer). A timer fires every `ms`
  // until it is killed; setting a running timer again restarts its count.
  virtual void SetTimer(int id, std::uint32_t ms) = 0;
  virtual void KillTimer(int id) = 0;

  // One of the status line's text panes (0 status, 1 clock, 2 spins, 3 best),
  // redrawn at once.
  virtual void SetPaneText(int pane, const std::string& text) = 0;

  // The AutoPlay button's faces and the other play buttons' enabled state.
  virtual void SetAutoPlayLook(bool running) = 0;

  // The hint display: the game's controls from a state string, and the marker
  // on the first press of a press list.
  virtual void ShowState(const std::string& state) = 0;
  virtual void MarkNextPress(const PressList& presses) = 0;

  // The AutoPlay button's own window (GetDlgItem 1003), as WindowFromPoint
  // reports it when the cursor is over the button.
  virtual WindowId AutoPlayButton() = 0;
};

}  // namespace orvix
