#include "platform/x11/X11ErrorTrap.h"

namespace orvix::x11 {

namespace {
// The innermost trap of this thread; errors of its display are its own.
thread_local X11ErrorTrap* innermost = nullptr;
}  // namespace

X11ErrorTrap::X11ErrorTrap(Display* display) : display_(display), outer_(innermost), previousHandler_(nullptr) {
  nested_ = WatchedFurtherOut();
  // Errors of requests made before the trap belong to whoever made them.
  if (display_ && !nested_) XSync(display_, False);
  previousHandler_ = XSetErrorHandler(&X11ErrorTrap::Handle);
  innermost = this;
}

X11ErrorTrap::~X11ErrorTrap() {
  // Inside another trap of the same display, that one syncs and catches what is left.
  if (display_ && !nested_) XSync(display_, False);
  innermost = outer_;
  XSetErrorHandler(previousHandler_);
}

bool X11ErrorTrap::WatchedFurtherOut() const {
  for (const X11ErrorTrap* trap = outer_; trap; trap = trap->outer_)
    if (trap->display_ == display_) return true;
  return false;
}

bool X11ErrorTrap::Failed() {
  if (display_) XSync(display_, False);
  return failed_;
}

int X11ErrorTrap::Handle(Display* display, XErrorEvent* event) {
  for (X11ErrorTrap* trap = innermost; trap; trap = trap->outer_) {
    if (trap->display_ != display) continue;
    if (!trap->failed_) trap->firstError_ = event->error_code;
    trap->failed_ = true;
    return 0;
  }
  // Another connection's error: not ours to swallow.
  XErrorHandler outermost = nullptr;
  for (X11ErrorTrap* trap = innermost; trap; trap = trap->outer_) outermost = trap->previousHandler_;
  return outermost ? outermost(display, event) : 0;
}

}  // namespace orvix::x11
