// Catches the X protocol errors of a stretch of calls instead of letting Xlib's
// default handler end the process: a window can vanish between two requests
// (BadWindow), and that is an ordinary failure here. The trap installs its
// handler for its lifetime and puts the previous one back; traps nest.
#pragma once
#include <X11/Xlib.h>

namespace orvix::x11 {

class X11ErrorTrap {
 public:
  explicit X11ErrorTrap(Display* display);
  X11ErrorTrap(const X11ErrorTrap&) = delete;
  X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;
  // Waits for the server to answer every request made so far, so their errors
  // are caught here and not by whoever handles errors afterwards.
  ~X11ErrorTrap();

  // Whether any request made since the trap began failed; syncs with the server first.
  bool Failed();
  // The first failed request's error code (BadWindow, BadMatch, ...); 0 for none.
  int FirstError() const { return firstError_; }

 private:
  static int Handle(Display* display, XErrorEvent* event);
  bool WatchedFurtherOut() const;

  Display* display_;
  X11ErrorTrap* outer_;
  XErrorHandler previousHandler_;
  int firstError_ = 0;
  bool failed_ = false;
  bool nested_ = false;
};

}  // namespace orvix::x11
