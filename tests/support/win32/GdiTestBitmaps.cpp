#include "tests/support/win32/GdiTestBitmaps.h"

#include <cstring>

#include "platform/win32/GdiHandles.h"

namespace orvix::testing {

HBITMAP MakeDibSection(const CxImage& picture, int depth) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = static_cast<LONG>(picture.GetWidth());
  info.bmiHeader.biHeight = static_cast<LONG>(picture.GetHeight());
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = static_cast<WORD>(depth);
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  GdiFlush();
  const int stride = ((picture.GetWidth() * depth + 31) / 32) * 4;
  for (std::uint32_t y = 0; y < picture.GetHeight(); ++y) {
    const std::uint8_t* from = picture.StoredRow(y);
    auto* to = static_cast<std::uint8_t*>(bits) + y * stride;
    for (std::uint32_t x = 0; x < picture.GetWidth(); ++x) {
      const std::uint8_t b = from[3 * x], g = from[3 * x + 1], r = from[3 * x + 2];
      if (depth == 16) {
        const std::uint16_t v = static_cast<std::uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
        std::memcpy(to + 2 * x, &v, 2);
      } else {
        const int size = depth / 8;
        to[size * x] = b;
        to[size * x + 1] = g;
        to[size * x + 2] = r;
        if (size == 4) to[size * x + 3] = 0;
      }
    }
  }
  return bitmap;
}

HBITMAP MakeDeviceBitmap(const CxImage& picture, int depth) {
  const int w = static_cast<int>(picture.GetWidth()), h = static_cast<int>(picture.GetHeight());
  HBITMAP bitmap;
  if (depth == 0) {
    win32::WindowDc screen = win32::WindowDc::ForScreen();
    bitmap = CreateCompatibleBitmap(screen.Get(), w, h);
  } else {
    bitmap = CreateBitmap(w, h, 1, depth, nullptr);
  }
  if (!bitmap) return nullptr;
  win32::WindowDc screen = win32::WindowDc::ForScreen();
  SetDIBits(screen.Get(), bitmap, 0, h, picture.Bits(), reinterpret_cast<const BITMAPINFO*>(picture.Block()),
            DIB_RGB_COLORS);
  return bitmap;
}

bool SamePixels(const CxImage& a, const CxImage& b) {
  if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.GetBpp() != b.GetBpp()) return false;
  const std::size_t rowBytes = (a.GetWidth() * a.GetBpp() + 7) / 8;
  for (std::uint32_t y = 0; y < a.GetHeight(); ++y) {
    if (std::memcmp(a.StoredRow(y), b.StoredRow(y), rowBytes) != 0) return false;
  }
  return true;
}

}  // namespace orvix::testing
