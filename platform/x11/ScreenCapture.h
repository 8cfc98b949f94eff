// Copies an area of the root window into a 24-bit pixel image: through a shared
// memory segment (MIT-SHM) when the server offers one, with XGetImage otherwise.
#pragma once
#include <X11/Xlib.h>

#include <memory>

#include "platform/Types.h"

namespace orvix {
class CxImage;
}

namespace orvix::x11 {

class SharedSegment;

enum class CaptureMethod {
  Automatic,     // shared memory when the server takes the segment, else XGetImage
  SharedMemory,  // only shared memory: fails without it
  GetImage,      // only XGetImage
};

class ScreenCapture {
 public:
  ScreenCapture(Display* display, CaptureMethod method);
  // Detaches the segment: to go before the connection does.
  ~ScreenCapture();

  // Whether the server has MIT-SHM with pixmaps or images; a remote server that
  // has it still refuses the segment, which the first capture finds out.
  bool SharedMemoryOffered() const { return sharedMemoryOffered_; }

  // The inclusive screen area into a new 24-bit image whose pixel (0, 0) is
  // (left, top). The part off the screen is black. The image is made in any
  // case; false for an empty or too large area and when the on-screen part
  // could not be read.
  bool Capture(const PixelArea& area, CxImage& out);

 private:
  bool ReadShared(int x, int y, unsigned width, unsigned height, CxImage& out, int outX, int outY);
  bool ReadWithGetImage(int x, int y, unsigned width, unsigned height, CxImage& out, int outX, int outY);

  Display* display_;
  CaptureMethod method_;
  bool sharedMemoryOffered_ = false;
  // Cleared the first time the server refuses a segment.
  bool sharedMemoryWorks_ = false;
  // Kept from one capture to the next while it is large enough: the server
  // fills a segment it has written before many times faster than a new one.
  std::unique_ptr<SharedSegment> segment_;
};

}  // namespace orvix::x11
