#include <sys/ipc.h>
#include <sys/shm.h>

#include "platform/x11/X11ErrorTrap.h"
#include "platform/x11/X11Handles.h"

namespace orvix::x11 {

bool SharedImage::Create(Display* display, Visual* visual, unsigned depth, unsigned width, unsigned height) {
  Reset();
  serverRefused_ = false;
  display_ = display;
  segment_.shmid = -1;
  segment_.shmaddr = reinterpret_cast<char*>(-1);
  image_ = XShmCreateImage(display, visual, depth, ZPixmap, nullptr, &segment_, width, height);
  if (!image_) return false;
  const std::size_t size = static_cast<std::size_t>(image_->bytes_per_line) * image_->height;
  segment_.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
  if (segment_.shmid < 0) return false;
  segment_.shmaddr = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
  if (segment_.shmaddr == reinterpret_cast<char*>(-1)) return false;
  image_->data = segment_.shmaddr;
  segment_.readOnly = False;
  X11ErrorTrap trap(display);
  // A server on another machine refuses the segment (BadAccess) only when it
  // handles the request: the trap's sync brings that answer back here.
  serverAttached_ = XShmAttach(display, &segment_) && !trap.Failed();
  serverRefused_ = !serverAttached_;
  // Both sides hold it now (or the server never will): removal waits for the last detach.
  shmctl(segment_.shmid, IPC_RMID, nullptr);
  segment_.shmid = -1;  // removed: the number may soon name somebody else's segment
  return serverAttached_;
}

void SharedImage::Reset() {
  if (serverAttached_) {
    X11ErrorTrap trap(display_);
    XShmDetach(display_, &segment_);
    serverAttached_ = false;
  }
  if (image_) {
    image_->data = nullptr;  // the segment's memory is not XDestroyImage's to free
    XDestroyImage(image_);
    image_ = nullptr;
  }
  if (segment_.shmaddr && segment_.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment_.shmaddr);
  if (segment_.shmid >= 0) shmctl(segment_.shmid, IPC_RMID, nullptr);
  segment_ = XShmSegmentInfo{};
  segment_.shmid = -1;
}

}  // namespace orvix::x11
