#include "ui/win32/CTransBmp.h"

#include "platform/win32/GdiHandles.h"

namespace orvix {

using win32::Bitmap;
using win32::MemoryDc;
using win32::Selection;

SIZE CTransBmp::GetSize() const {
  BITMAP info{};
  if (!GetBitmap(info)) return SIZE{0, 0};
  return SIZE{info.bmWidth, info.bmHeight};
}

HBITMAP CTransBmp::CreateMask(HDC dc) const {
  const SIZE size = GetSize();
  if (!dc || size.cx <= 0 || size.cy <= 0) return nullptr;
  MemoryDc maskDc(dc);
  MemoryDc pictureDc(dc);
  Bitmap mask(CreateBitmap(size.cx, size.cy, 1, 1, nullptr));
  if (!maskDc || !pictureDc || !mask) return nullptr;
  {
    Selection maskSelected(maskDc.Get(), mask.Get());
    Selection pictureSelected(pictureDc.Get(), GetSafeHandle());
    // Colour to monochrome: pixels equal to the source's background colour
    // (white) become 1, all others 0.
    SetBkColor(pictureDc.Get(), RGB(255, 255, 255));
    BitBlt(maskDc.Get(), 0, 0, size.cx, size.cy, pictureDc.Get(), 0, 0, SRCCOPY);
  }
  return mask.Release();
}

void CTransBmp::DrawTransparent(HDC dc, int x, int y) const {
  const SIZE size = GetSize();
  if (!dc || size.cx <= 0 || size.cy <= 0) return;
  Bitmap mask(CreateMask(dc));
  MemoryDc workDc(dc);
  Bitmap work(CreateCompatibleBitmap(dc, size.cx, size.cy));
  MemoryDc pictureDc(dc);
  MemoryDc maskDc(dc);
  if (!mask || !workDc || !work || !pictureDc || !maskDc) return;
  Selection workSelected(workDc.Get(), work.Get());
  Selection pictureSelected(pictureDc.Get(), GetSafeHandle());
  Selection maskSelected(maskDc.Get(), mask.Get());
  BitBlt(workDc.Get(), 0, 0, size.cx, size.cy, dc, x, y, SRCCOPY);
  // Mask bits 1 read as white, 0 as black.
  SetBkColor(workDc.Get(), RGB(255, 255, 255));
  SetTextColor(workDc.Get(), RGB(0, 0, 0));
  // background ^ picture, & mask, ^ picture: the background where the mask is
  // white, the picture where it is black.
  BitBlt(workDc.Get(), 0, 0, size.cx, size.cy, pictureDc.Get(), 0, 0, SRCINVERT);
  BitBlt(workDc.Get(), 0, 0, size.cx, size.cy, maskDc.Get(), 0, 0, SRCAND);
  BitBlt(workDc.Get(), 0, 0, size.cx, size.cy, pictureDc.Get(), 0, 0, SRCINVERT);
  BitBlt(dc, x, y, size.cx, size.cy, workDc.Get(), 0, 0, SRCCOPY);
}

}  // namespace orvix
