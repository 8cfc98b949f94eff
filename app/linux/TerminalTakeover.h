// The user taking over from the terminal. While AutoPlay runs, the program
// brings the game's browser back to the front when another window has held it
// a while; that must not happen to the terminal the user has just clicked to
// press Ctrl+C in. So once the terminal comes to the front after some other
// window has been there, the program activates nothing until the user has
// brought that window (the one it last wanted in front) back themselves.
// At the start the terminal is in front because the user typed the command
// there: that is no taking over.
#pragma once
#include "platform/Desktop.h"

namespace orvix::linuxapp {

class TerminalTakeover {
 public:
  explicit TerminalTakeover(WindowId terminal = 0) : terminal_(terminal) {}

  // The window in front, each time the program looks.
  void SawInFront(WindowId front);
  // Whether the program may bring `window` to the front now.
  bool MayActivate(WindowId window);
  bool TakenOver() const { return takenOver_; }

 private:
  WindowId terminal_;
  bool seenElsewhere_ = false;  // something other than the terminal has been in front
  bool takenOver_ = false;
  WindowId wanted_ = 0;         // the window the program last wanted in front
};

}  // namespace orvix::linuxapp
