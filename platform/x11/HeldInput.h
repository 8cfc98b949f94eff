// The keys and pointer buttons this process holds down through XTest. Every
// way out lets them go again (ReleaseAll), and while any is held the signals
// that end a program (SIGINT, SIGTERM, SIGHUP, SIGQUIT) are blocked: one that
// arrives between a press and its release waits for the release, so that no
// signal can end the process with a key or button left down on the server.
#pragma once
#include <X11/Xlib.h>
#include <signal.h>

#include <vector>

namespace orvix::x11 {

class HeldInput {
 public:
  explicit HeldInput(Display* display) : display_(display) {}
  HeldInput(const HeldInput&) = delete;
  HeldInput& operator=(const HeldInput&) = delete;
  ~HeldInput();

  // Key codes and button numbers, pressed (true) or released (false) on the
  // server; sends the event and keeps the record. A press blocks the ending
  // signals before it is sent, the last release unblocks them after the
  // server has taken it.
  void Key(unsigned keycode, bool down);
  void Button(unsigned button, bool down);
  // Releases everything still held, last pressed first.
  void ReleaseAll();
  bool Empty() const { return held_.empty(); }

 private:
  struct Held {
    bool button;
    unsigned code;
  };
  void Press(Held held);
  void Release(Held held);
  void Send(Held held, bool down);

  Display* display_;
  std::vector<Held> held_;
  sigset_t savedMask_{};
};

}  // namespace orvix::x11
