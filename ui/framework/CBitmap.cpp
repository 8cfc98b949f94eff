#include "ui/framework/CBitmap.h"

#include "ui/framework/CWinApp.h"

namespace orvix {

bool CBitmap::LoadBitmap(int id) {
  bitmap_.Reset(::LoadBitmapA(ResourceInstance(), MAKEINTRESOURCEA(id)));
  return static_cast<bool>(bitmap_);
}

bool CBitmap::GetBitmap(BITMAP& info) const {
  info = BITMAP{};
  return bitmap_ && GetObjectA(bitmap_.Get(), sizeof info, &info) == sizeof info;
}

}  // namespace orvix
