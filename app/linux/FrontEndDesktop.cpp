#include "app/linux/FrontEndDesktop.h"

namespace orvix::linuxapp {

bool FrontEndDesktop::SendMouseInput(const MouseInput& input) {
  if (!system_.SendMouseInput(input)) {
    ++refused_;
    return false;
  }
  // A press acts where the cursor is: the move before it has put it there.
  constexpr std::uint32_t kAnyButtonDown = kMouseLeftDown | kMouseRightDown | kMouseMiddleDown;
  if (input.flags & kAnyButtonDown) presses_.push_back(system_.CursorPos());
  return true;
}

WindowId FrontEndDesktop::ForegroundWindow() {
  const WindowId front = system_.ForegroundWindow();
  takeover_.SawInFront(front);
  return front;
}

bool FrontEndDesktop::SetForegroundWindow(WindowId window) {
  takeover_.SawInFront(system_.ForegroundWindow());
  if (!takeover_.MayActivate(window)) return false;
  // Asked again by a timer that the wait below runs: that one does not wait too.
  if (activating_) return system_.ForegroundWindow() == window;
  const ForegroundRequest request = system_.RequestForeground(window);
  if (request != ForegroundRequest::Pending) return request == ForegroundRequest::Done;
  // The window manager acts in its own time; the front end's timers and
  // commands (Ctrl+C among them) go on meanwhile.
  struct Activating {
    bool& flag;
    explicit Activating(bool& f) : flag(f) { flag = true; }
    ~Activating() { flag = false; }
  } activating(activating_);
  const std::uint32_t start = system_.TickCount();
  for (;;) {
    if (system_.ForegroundWindow() == window) return true;
    if (system_.TickCount() - start >= kActivationWaitMs || !system_.IsWindow(window) || system_.DisplayGone())
      return false;
    system_.Sleep(kActivationPollMs);
    PumpMessages();
  }
}

void FrontEndDesktop::PumpMessages() {
  system_.PumpMessages();
  if (onPump) onPump();
}

}  // namespace orvix::linuxapp
