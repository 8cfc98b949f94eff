// The keys and pointer buttons this process holds down through the portal.
// Every way out lets them go again (ReleaseAll, and the object's end), and
// while any is held the signals that end a program (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT) are blocked on this thread: one that arrives between a press and
// its release waits for the release, so that no signal can end the process
// with a key or button left down in the desktop.
#pragma once
#include <signal.h>

#include <functional>
#include <vector>

namespace orvix::portal {

// One key (its keysym) or pointer button (its Linux input code).
struct Press {
  bool button = false;
  int code = 0;
  friend bool operator==(const Press&, const Press&) = default;
};

class HeldPresses {
 public:
  // Sends one press (down) or release to the desktop; false when it could not.
  using Sender = std::function<bool(const Press& press, bool down)>;

  explicit HeldPresses(Sender send) : send_(std::move(send)) {}
  HeldPresses(const HeldPresses&) = delete;
  HeldPresses& operator=(const HeldPresses&) = delete;
  ~HeldPresses();

  // Sends and records; a press that could not be sent is not held. The
  // first press blocks the ending signals before it is sent, the last
  // release unblocks them after it was.
  bool Down(const Press& press);
  // A release of what was not pressed here is sent all the same (the user's
  // own press may need it), without touching the record.
  bool Up(const Press& press);
  // Releases everything still held, last pressed first.
  void ReleaseAll();
  const std::vector<Press>& Held() const { return held_; }

 private:
  Sender send_;
  std::vector<Press> held_;
  sigset_t savedMask_{};
};

}  // namespace orvix::portal
