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

// An image whose pixels live in memory it does not own (a shared memory
// segment): destroyed without freeing them.
struct BorrowedImageDestroyer {
  void operator()(XImage* image) const {
    if (!image) return;
    image->data = nullptr;
    XDestroyImage(image);
  }
};
using BorrowedImageHandle = std::unique_ptr<XImage, BorrowedImageDestroyer>;

// A System V shared memory segment, attached here and to the server. It is
// marked for removal as soon as both sides are attached, so it cannot outlive
// the process even if the process dies.
class SharedSegment {
 public:
  SharedSegment() { info_.shmid = -1; }
  SharedSegment(const SharedSegment&) = delete;
  SharedSegment& operator=(const SharedSegment&) = delete;
  ~SharedSegment() { Reset(); }

  // A segment of `bytes` bytes; false when any step fails (X errors included,
  // caught by a trap of its own).
  bool Create(Display* display, std::size_t bytes);
  std::size_t Size() const { return size_; }
  char* Address() const { return serverAttached_ ? info_.shmaddr : nullptr; }
  // What XShmGetImage needs in the image's obdata.
  XShmSegmentInfo* Info() { return &info_; }
  // Whether the last Create failed because the server would not attach the
  // segment (a server on another machine, or without the rights to it).
  bool ServerRefused() const { return serverRefused_; }
  void Reset();

 private:
  Display* display_ = nullptr;
  XShmSegmentInfo info_{};
  std::size_t size_ = 0;
  bool serverAttached_ = false;
  bool serverRefused_ = false;
};

}  // namespace orvix::x11
