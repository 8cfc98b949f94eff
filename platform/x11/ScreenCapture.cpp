#include "platform/x11/ScreenCapture.h"

#include <X11/extensions/XShm.h>

#include <algorithm>

#include "platform/x11/PixelFormat.h"
#include "platform/x11/ScreenGeometry.h"
#include "platform/x11/X11ErrorTrap.h"
#include "platform/x11/X11Handles.h"
#include "screen/image/CaptureImage.h"
#include "screen/image/CxImage.h"

namespace orvix::x11 {

namespace {

PixelLayout LayoutOf(const XImage& image) {
  PixelLayout layout;
  layout.bitsPerPixel = image.bits_per_pixel;
  layout.mostSignificantByteFirst = image.byte_order == MSBFirst;
  layout.redMask = image.red_mask;
  layout.greenMask = image.green_mask;
  layout.blueMask = image.blue_mask;
  return layout;
}

// Only true-colour visuals carry their colours in the pixel; the others need
// the colour map, and no screen this program runs on has one.
bool IsTrueColour(const Visual* visual) {
  return visual && (visual->c_class == TrueColor || visual->c_class == DirectColor);
}

// The image's rows into the capture at (outX, outY).
bool CopyImage(const XImage& image, unsigned width, unsigned height, CxImage& out, int outX, int outY) {
  const PixelConverter converter(LayoutOf(image));
  if (!converter.Usable() || !image.data) return false;
  for (unsigned y = 0; y < height; ++y) {
    const auto* source =
        reinterpret_cast<const std::uint8_t*>(image.data) + static_cast<std::size_t>(y) * image.bytes_per_line;
    converter.ConvertRow(source, static_cast<int>(width), out.Row(outY + y) + 3 * static_cast<std::size_t>(outX));
  }
  return true;
}

}  // namespace

ScreenCapture::~ScreenCapture() = default;

ScreenCapture::ScreenCapture(Display* display, CaptureMethod method) : display_(display), method_(method) {
  int major = 0, minor = 0;
  Bool pixmaps = False;
  sharedMemoryOffered_ = display_ && XShmQueryVersion(display_, &major, &minor, &pixmaps);
  sharedMemoryWorks_ = sharedMemoryOffered_;
}

bool ScreenCapture::Capture(const PixelArea& area, CxImage& out) {
  // Black wherever the screen does not reach.
  if (!CreateCaptureImage(area, out)) return false;
  if (!display_) return false;

  const long long left = std::max<long long>(area.left, 0);
  const long long top = std::max<long long>(area.top, 0);
  const WindowRect root = RootRect(display_);
  if (root.Width() <= 0 || root.Height() <= 0) return false;  // the server did not say how large its screen is
  const long long right = std::min<long long>(static_cast<long long>(area.right) + 1, root.right);
  const long long bottom = std::min<long long>(static_cast<long long>(area.bottom) + 1, root.bottom);
  // Nothing of the area on the screen: all of it is black, as the screen copy
  // of the other platform reports it.
  if (left >= right || top >= bottom) return true;

  const unsigned partWidth = static_cast<unsigned>(right - left);
  const unsigned partHeight = static_cast<unsigned>(bottom - top);
  const int outX = static_cast<int>(left - area.left);
  const int outY = static_cast<int>(top - area.top);
  const bool useShared =
      method_ == CaptureMethod::SharedMemory || (method_ == CaptureMethod::Automatic && sharedMemoryWorks_);
  if (useShared) {
    if (ReadShared(static_cast<int>(left), static_cast<int>(top), partWidth, partHeight, out, outX, outY)) return true;
    if (method_ == CaptureMethod::SharedMemory) return false;
  }
  return ReadWithGetImage(static_cast<int>(left), static_cast<int>(top), partWidth, partHeight, out, outX, outY);
}

bool ScreenCapture::ReadShared(int x, int y, unsigned width, unsigned height, CxImage& out, int outX, int outY) {
  if (!sharedMemoryOffered_) return false;
  const int screen = DefaultScreen(display_);
  Visual* visual = DefaultVisual(display_, screen);
  if (!IsTrueColour(visual)) return false;
  const unsigned depth = static_cast<unsigned>(DefaultDepth(display_, screen));
  // The image's header, for its row length; its pixels go into the segment.
  BorrowedImageHandle image(XShmCreateImage(display_, visual, depth, ZPixmap, nullptr, nullptr, width, height));
  if (!image) return false;
  const std::size_t bytes = static_cast<std::size_t>(image->bytes_per_line) * image->height;
  if (!segment_ || segment_->Size() < bytes) {
    segment_.reset();  // detached before the larger one is made
    auto segment = std::make_unique<SharedSegment>();
    if (!segment->Create(display_, bytes)) {
      // A server that does not take our segments never will: later captures go
      // straight to XGetImage. A segment too large for the system is this capture's matter.
      if (segment->ServerRefused()) sharedMemoryWorks_ = false;
      return false;
    }
    segment_ = std::move(segment);
  }
  image->data = segment_->Address();
  image->obdata = reinterpret_cast<char*>(segment_->Info());
  X11ErrorTrap trap(display_);
  if (!XShmGetImage(display_, RootWindow(display_, screen), image.get(), x, y, AllPlanes) || trap.Failed())
    return false;
  return CopyImage(*image, width, height, out, outX, outY);
}

bool ScreenCapture::ReadWithGetImage(int x, int y, unsigned width, unsigned height, CxImage& out, int outX, int outY) {
  const int screen = DefaultScreen(display_);
  if (!IsTrueColour(DefaultVisual(display_, screen))) return false;
  X11ErrorTrap trap(display_);
  ImageHandle image(XGetImage(display_, RootWindow(display_, screen), x, y, width, height, AllPlanes, ZPixmap));
  if (!image || trap.Failed()) return false;
  return CopyImage(*image, width, height, out, outX, outY);
}

}  // namespace orvix::x11
