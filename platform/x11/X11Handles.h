// Owners of Xlib resources: the display connection, images, memory Xlib hands
// out for XFree, and shared memory segments attached to the server. None can be
// copied; each releases its resource exactly once, on every path.
#pragma once
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <memory>
#include <utility>

namespace orvix::x11 {

struct DisplayCloser {
  void operator()(Display* display) const {
    if (display) XCloseDisplay(display);
  }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

struct ImageDestroyer {
  void operator()(XImage* image) const {
    if (image) XDestroyImage(image);
  }
};
using ImageHandle = std::unique_ptr<XImage, ImageDestroyer>;

// Property data, window lists from XQueryTree, class hints' strings.
struct XFreeDeleter {
  void operator()(void* data) const {
    if (data) XFree(data);
  }
};
template <typename T>
using XFreed = std::unique_ptr<T, XFreeDeleter>;

// A System V shared memory segment, attached here and to the server, holding one
// image. The segment is marked for removal as soon as both sides are attached,
// so it cannot outlive the process even if it dies.
class SharedImage {
 public:
  SharedImage() { segment_.shmid = -1; }
  SharedImage(const SharedImage&) = delete;
  SharedImage& operator=(const SharedImage&) = delete;
  ~SharedImage() { Reset(); }

  // A width x height image in the visual's format; false when any step fails
  // (X errors included: the caller traps them, see X11ErrorTrap).
  bool Create(Display* display, Visual* visual, unsigned depth, unsigned width, unsigned height);
  XImage* Image() const { return image_; }
  // Whether the last Create failed because the server would not attach the
  // segment (a server on another machine, or without the rights to it).
  bool ServerRefused() const { return serverRefused_; }
  void Reset();

 private:
  Display* display_ = nullptr;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
  bool serverAttached_ = false;
  bool serverRefused_ = false;
};

}  // namespace orvix::x11
