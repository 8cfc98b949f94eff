// A Wayland desktop's XWayland, rootless as it runs there: its root window has
// no pixels to read, since the Wayland compositor draws the screen and shows X
// programs nothing of the others' windows.
#pragma once
#include <X11/Xlib.h>

namespace orvix::x11 {

// True when the server is an XWayland (its extension, or its RandR outputs'
// names) and a pixel of its root window cannot be read. A rootful XWayland
// (a window of its own) reads.
bool IsRootlessXWayland(Display* display);

}  // namespace orvix::x11
