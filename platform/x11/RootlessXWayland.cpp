#include "platform/x11/RootlessXWayland.h"

#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <cstring>

#include "platform/x11/X11ErrorTrap.h"

namespace orvix::x11 {

namespace {

// Newer XWayland servers have an extension of that name; all of them name
// their RandR outputs XWAYLAND0, XWAYLAND1, ...
bool IsXWayland(Display* display) {
  int opcode = 0, eventBase = 0, errorBase = 0;
  if (XQueryExtension(display, "XWAYLAND", &opcode, &eventBase, &errorBase)) return true;
  if (!XRRQueryExtension(display, &eventBase, &errorBase)) return false;
  X11ErrorTrap trap(display);
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
  if (!resources) return false;
  bool named = false;
  for (int i = 0; i < resources->noutput && !named; ++i) {
    XRROutputInfo* output = XRRGetOutputInfo(display, resources, resources->outputs[i]);
    if (!output) continue;
    named = output->name && std::strncmp(output->name, "XWAYLAND", 8) == 0;
    XRRFreeOutputInfo(output);
  }
  XRRFreeScreenResources(resources);
  return named;
}

}  // namespace

bool IsRootlessXWayland(Display* display) {
  if (!IsXWayland(display)) return false;
  X11ErrorTrap trap(display);
  XImage* pixel = XGetImage(display, DefaultRootWindow(display), 0, 0, 1, 1, AllPlanes, ZPixmap);
  const bool unreadable = trap.Failed() || pixel == nullptr;
  if (pixel) XDestroyImage(pixel);
  return unreadable;
}

}  // namespace orvix::x11
