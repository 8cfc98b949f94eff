// The main window's own logic, the same on every desktop: its start-up steps
// in order, the routing of its commands and timers, Collapse/Expand and the
// options command. The window itself (MainWindowView) only carries the steps
// out; the play controller does the game's work.
#pragma once
#include <string>
#include <vector>

#include "play/PlayController.h"
#include "screen/GameScreen.h"
#include "ui/MainWindowView.h"

namespace orvix {

// The timer that hides a minimized window in the tray, 100 ms after the minimize.
inline constexpr int kMinimizeToTrayTimerId = 103;
inline constexpr unsigned kMinimizeToTrayDelay = 100;

class MainWindowCore {
 public:
  MainWindowCore(MainWindowView& view, PlayController& controller, GameScreen& game)
      : view_(view), controller_(controller), game_(game) {}

  // The initialization after the window's own base initialization: icons,
  // settings, topmost, sound, the controller's flags, panes and timers, the
  // own window, the tray record, the layout and the news ticker.
  void Initialize();
  // Items for everyone, this game, casino games and the game site.
  const std::vector<std::string>& TickerKeywords() const { return tickerKeywords_; }

  // A command of a button, the menu or the tray menu; false when it is none of the window's.
  bool OnCommand(int id);
  // A timer of the window; false when it is none of the window's.
  bool OnTimer(int id);
  // Button 1006: hides or shows the hint display and shrinks or grows the window.
  void Collapse();

 private:
  void PlayStartupSound();

  MainWindowView& view_;
  PlayController& controller_;
  GameScreen& game_;
  std::vector<std::string> tickerKeywords_;
};

}  // namespace orvix
