#include "app/linux/TerminalTakeover.h"

namespace orvix::linuxapp {

void TerminalTakeover::SawInFront(WindowId front) {
  if (terminal_ == 0 || front == 0) return;
  if (front == terminal_) {
    if (seenElsewhere_) takenOver_ = true;
    return;
  }
  seenElsewhere_ = true;
  // The user has brought back the window the program wanted: it may go on.
  if (takenOver_ && front == wanted_) takenOver_ = false;
}

bool TerminalTakeover::MayActivate(WindowId window) {
  wanted_ = window;
  return !takenOver_;
}

}  // namespace orvix::linuxapp
