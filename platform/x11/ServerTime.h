// The X server's current time, for requests that a window manager judges by
// it (_NET_ACTIVE_WINDOW): one marked CurrentTime (0) may be taken as stale
// and refused. The time comes from the PropertyNotify of an empty append to
// a property of a small window of our own, which nobody sees.
#pragma once
#include <X11/Xlib.h>

namespace orvix::x11 {

class ServerClock {
 public:
  explicit ServerClock(Display* display) : display_(display) {}
  ServerClock(const ServerClock&) = delete;
  ServerClock& operator=(const ServerClock&) = delete;
  ~ServerClock();

  // The server's time now; CurrentTime when it cannot be had.
  Time Now();

 private:
  Display* display_;
  Window window_ = None;  // made at the first use
};

}  // namespace orvix::x11
