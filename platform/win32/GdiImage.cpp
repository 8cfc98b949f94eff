#include "platform/win32/GdiImage.h"

#include <climits>
#include <cstring>

#include "platform/win32/GdiHandles.h"

namespace orvix::win32 {

namespace {

// Size of the inclusive span [first, last]; 0 when it is empty or too large for GDI.
int SpanSize(int first, int last) {
  const long long size = static_cast<long long>(last) - first + 1;
  return size > 0 && size <= INT_MAX ? static_cast<int>(size) : 0;
}

// The part of the window's DC that lies on the screen, in the DC's coordinates
// (screen coordinates for the desktop window and for no window, whose DC is the
// whole screen's; window coordinates otherwise).
RECT VisibleSource(HWND window) {
  const RECT screen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                    GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                    GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  if (!window || window == GetDesktopWindow()) return screen;
  RECT outer{};
  RECT visible{};
  if (!GetWindowRect(window, &outer) || !IntersectRect(&visible, &outer, &screen)) return RECT{};
  OffsetRect(&visible, -outer.left, -outer.top);
  return visible;
}

}  // namespace

bool CopyBitmapPixels(HBITMAP bitmap, CxImage& image) {
  if (!bitmap || !image.IsValid()) return false;
  WindowDc screen = WindowDc::ForScreen();
  // The image's own header and palette describe the wanted format, so GDI
  // converts the bitmap to the image's depth and fills the palette.
  const int lines = GetDIBits(screen.Get(), bitmap, 0, image.GetHeight(), image.Bits(),
                              reinterpret_cast<BITMAPINFO*>(image.Block()), DIB_RGB_COLORS);
  if (lines == 0) {
    image.SetLastError(CxImage::kErrorGetDIBits);
    return false;
  }
  return true;
}

bool FillFromBitmap(HBITMAP bitmap, CxImage& image) {
  image.Destroy();
  if (!bitmap) return false;
  BITMAP info{};
  if (GetObjectA(bitmap, sizeof info, &info) != sizeof info) return false;
  if (info.bmWidth <= 0 || info.bmHeight == 0) return false;
  const std::uint32_t height = static_cast<std::uint32_t>(info.bmHeight < 0 ? -info.bmHeight : info.bmHeight);
  if (!image.Create(static_cast<std::uint32_t>(info.bmWidth), height, info.bmBitsPixel)) return false;
  if (!CopyBitmapPixels(bitmap, image)) {
    // The rows were never written: an image that matches nothing is the safe answer.
    std::string error = image.GetLastError();
    image.Destroy();
    image.SetLastError(error.c_str());
    return false;
  }
  return true;
}

HBITMAP MakeBitmap(const CxImage& image) {
  if (!image.IsValid()) return nullptr;
  MemoryDc dc(nullptr);
  if (!dc) return nullptr;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc.Get(), reinterpret_cast<const BITMAPINFO*>(image.Block()), DIB_RGB_COLORS,
                                    &bits, nullptr, 0);
  if (!bitmap || !bits) {
    if (bitmap) DeleteObject(bitmap);
    return nullptr;
  }
  GdiFlush();
  std::memcpy(bits, image.Bits(), image.ImageSize());
  return bitmap;
}

HBITMAP LoadResourceBitmap(int id) {
  if (id <= 0 || id > 0xFFFF) return nullptr;  // not a resource number
  return LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
}

bool CaptureScreenBitmap(HWND window, int left, int top, int right, int bottom, HBITMAP& out) {
  out = nullptr;
  const int width = SpanSize(left, right);
  const int height = SpanSize(top, bottom);
  if (width == 0 || height == 0) return false;
  WindowDc source = WindowDc::ForWindow(window);
  if (!source) return false;
  MemoryDc memory(source.Get());
  if (!memory) return false;
  Bitmap capture(CreateCompatibleBitmap(source.Get(), width, height));
  if (!capture) return false;
  bool copied = false;
  {
    Selection selected(memory.Get(), capture.Get());
    if (selected) {
      // Only the part that lies on the screen is copied: a source rectangle that
      // reaches off the screen can come back all black (Wine reports success and
      // copies nothing), and a window's one-pixel-wider snapshot often does reach
      // off it. The rest of the area stays black.
      const RECT wanted{left, top, left + width, top + height};
      const RECT bounds = VisibleSource(window);
      RECT part{};
      if (!IntersectRect(&part, &wanted, &bounds)) {
        copied = PatBlt(memory.Get(), 0, 0, width, height, BLACKNESS);
      } else {
        if (!EqualRect(&part, &wanted)) PatBlt(memory.Get(), 0, 0, width, height, BLACKNESS);
        copied = BitBlt(memory.Get(), part.left - left, part.top - top, part.right - part.left,
                        part.bottom - part.top, source.Get(), part.left, part.top, SRCCOPY);
      }
    }
  }  // deselected here, before the bitmap leaves
  out = capture.Release();
  return copied;
}

bool CopyBitmapArea(HBITMAP snapshot, int left, int top, int right, int bottom, HBITMAP& out) {
  out = nullptr;
  const int width = SpanSize(left, right);
  const int height = SpanSize(top, bottom);
  if (width == 0 || height == 0) return true;
  MemoryDc from(nullptr);
  if (!from) return true;
  Selection snapshotSelected(from.Get(), snapshot);
  MemoryDc to(from.Get());
  if (!to) return true;
  // Made against the first context, so in the snapshot's format (the screen's
  // when there is no snapshot, rather than the memory context's monochrome default).
  Bitmap copy;
  if (snapshotSelected) {
    copy.Reset(CreateCompatibleBitmap(from.Get(), width, height));
  } else {
    WindowDc screen = WindowDc::ForScreen();
    copy.Reset(CreateCompatibleBitmap(screen.Get(), width, height));
  }
  if (!copy) return true;
  {
    Selection copySelected(to.Get(), copy.Get());
    if (snapshotSelected && copySelected) BitBlt(to.Get(), 0, 0, width, height, from.Get(), left, top, SRCCOPY);
  }
  out = copy.Release();
  return true;
}

}  // namespace orvix::win32
