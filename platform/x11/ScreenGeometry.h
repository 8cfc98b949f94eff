// The extent of the screen: the root window (the whole virtual desktop) and the
// primary monitor within it.
#pragma once
#include <X11/Xlib.h>

#include "platform/Types.h"

namespace orvix::x11 {

// The root window of the default screen, asked of the server (the size Xlib
// keeps from the connection's start misses later RandR resizes). Empty on failure.
WindowRect RootRect(Display* display);

// RandR's primary output's monitor; the whole root when there is no RandR, no
// primary output, or it shows nothing.
WindowRect PrimaryMonitorRect(Display* display);

}  // namespace orvix::x11
