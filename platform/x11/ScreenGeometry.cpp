#include "platform/x11/ScreenGeometry.h"

#include <X11/extensions/Xrandr.h>

#include <memory>

#include "platform/x11/X11ErrorTrap.h"

namespace orvix::x11 {

namespace {

struct ResourcesFree {
  void operator()(XRRScreenResources* p) const {
    if (p) XRRFreeScreenResources(p);
  }
};
struct OutputFree {
  void operator()(XRROutputInfo* p) const {
    if (p) XRRFreeOutputInfo(p);
  }
};
struct CrtcFree {
  void operator()(XRRCrtcInfo* p) const {
    if (p) XRRFreeCrtcInfo(p);
  }
};

}  // namespace

WindowRect RootRect(Display* display) {
  if (!display) return {};
  X11ErrorTrap trap(display);
  Window root = None;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  if (!XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &width, &height, &border, &depth) ||
      trap.Failed())
    return {};
  return WindowRect{0, 0, static_cast<int>(width), static_cast<int>(height)};
}

WindowRect PrimaryMonitorRect(Display* display) {
  const WindowRect root = RootRect(display);
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!display || !XRRQueryExtension(display, &eventBase, &errorBase) || !XRRQueryVersion(display, &major, &minor) ||
      major < 1 || (major == 1 && minor < 3))
    return root;
  X11ErrorTrap trap(display);
  const Window rootWindow = DefaultRootWindow(display);
  const RROutput primary = XRRGetOutputPrimary(display, rootWindow);
  if (primary == None) return root;
  std::unique_ptr<XRRScreenResources, ResourcesFree> resources(XRRGetScreenResourcesCurrent(display, rootWindow));
  if (!resources) return root;
  std::unique_ptr<XRROutputInfo, OutputFree> output(XRRGetOutputInfo(display, resources.get(), primary));
  if (!output || output->crtc == None) return root;
  std::unique_ptr<XRRCrtcInfo, CrtcFree> crtc(XRRGetCrtcInfo(display, resources.get(), output->crtc));
  if (!crtc || crtc->width == 0 || crtc->height == 0 || trap.Failed()) return root;
  return WindowRect{crtc->x, crtc->y, crtc->x + static_cast<int>(crtc->width),
                    crtc->y + static_cast<int>(crtc->height)};
}

}  // namespace orvix::x11
