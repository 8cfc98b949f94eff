#include "app/linux/FrontEndDesktop.h"

namespace orvix::linuxapp {

void FrontEndDesktop::SendMouseInput(const MouseInput& input) {
  system_.SendMouseInput(input);
  // A press acts where the cursor is: the move before it has put it there.
  constexpr std::uint32_t kAnyButtonDown = kMouseLeftDown | kMouseRightDown | kMouseMiddleDown;
  if (input.flags & kAnyButtonDown) presses_.push_back(system_.CursorPos());
}

WindowId FrontEndDesktop::ForegroundWindow() {
  const WindowId front = system_.ForegroundWindow();
  takeover_.SawInFront(front);
  return front;
}

bool FrontEndDesktop::SetForegroundWindow(WindowId window) {
  takeover_.SawInFront(system_.ForegroundWindow());
  return takeover_.MayActivate(window) && system_.SetForegroundWindow(window);
}

void FrontEndDesktop::PumpMessages() {
  system_.PumpMessages();
  if (onPump) onPump();
}

}  // namespace orvix::linuxapp
