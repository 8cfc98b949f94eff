#include "platform/x11/ServerTime.h"

#include <X11/Xatom.h>

#include "platform/x11/X11ErrorTrap.h"

namespace orvix::x11 {

ServerClock::~ServerClock() {
  if (window_ == None) return;
  X11ErrorTrap trap(display_);
  XDestroyWindow(display_, window_);
  XSync(display_, False);
}

Time ServerClock::Now() {
  X11ErrorTrap trap(display_);
  if (window_ == None) {
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent,
                            CWEventMask, &attributes);
    if (window_ == None) return CurrentTime;
  }
  const Atom stamp = XInternAtom(display_, "_ORVIX_TIMESTAMP", False);
  XChangeProperty(display_, window_, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
  // The notify is queued before the reply that ends the sync.
  XSync(display_, False);
  XEvent event{};
  Time time = CurrentTime;
  while (XCheckTypedWindowEvent(display_, window_, PropertyNotify, &event))
    if (event.xproperty.atom == stamp) time = event.xproperty.time;
  return trap.Failed() ? CurrentTime : time;
}

}  // namespace orvix::x11
