#include "app/qt/DisplayReachable.h"

#include <X11/Xlib.h>
#include <wayland-client.h>

namespace orvix::qtapp {

bool DisplayReachable(bool wayland, std::string& why) {
  if (wayland) {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
      why = "cannot reach the Wayland display ($WAYLAND_DISPLAY)";
      return false;
    }
    wl_display_disconnect(display);
    return true;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    why = "cannot open the X display ($DISPLAY)";
    return false;
  }
  XCloseDisplay(display);
  return true;
}

}  // namespace orvix::qtapp
