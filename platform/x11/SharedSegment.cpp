#include <sys/ipc.h>
#include <sys/shm.h>

#include "platform/x11/X11ErrorTrap.h"
#include "platform/x11/X11Handles.h"

namespace orvix::x11 {

namespace {
char* const kNotAttached = reinterpret_cast<char*>(-1);
}  // namespace

bool SharedSegment::Create(Display* display, std::size_t bytes) {
  Reset();
  serverRefused_ = false;
  display_ = display;
  info_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (info_.shmid < 0) return false;
  info_.shmaddr = static_cast<char*>(shmat(info_.shmid, nullptr, 0));
  if (info_.shmaddr == kNotAttached) {
    info_.shmaddr = nullptr;
    return false;
  }
  info_.readOnly = False;
  X11ErrorTrap trap(display);
  // A server on another machine refuses the segment (BadAccess) only when it
  // handles the request: the trap's sync brings that answer back here.
  serverAttached_ = XShmAttach(display, &info_) && !trap.Failed();
  serverRefused_ = !serverAttached_;
  // Both sides hold it now (or the server never will): removal waits for the last detach.
  shmctl(info_.shmid, IPC_RMID, nullptr);
  info_.shmid = -1;  // removed: the number may soon name somebody else's segment
  if (serverAttached_) size_ = bytes;
  return serverAttached_;
}

void SharedSegment::Reset() {
  if (serverAttached_) {
    X11ErrorTrap trap(display_);
    XShmDetach(display_, &info_);
    serverAttached_ = false;
  }
  if (info_.shmaddr) shmdt(info_.shmaddr);
  if (info_.shmid >= 0) shmctl(info_.shmid, IPC_RMID, nullptr);
  info_ = XShmSegmentInfo{};
  info_.shmid = -1;
  size_ = 0;
}

}  // namespace orvix::x11
