// Stands in for MFC's CBitmap: an owned bitmap handle, loaded from the
// program's resources by id.
#pragma once
#include <windows.h>

#include "platform/win32/GdiHandles.h"

namespace orvix {

class CBitmap {
 public:
  CBitmap() = default;
  virtual ~CBitmap() = default;
  CBitmap(const CBitmap&) = delete;
  CBitmap& operator=(const CBitmap&) = delete;

  // Replaces the bitmap with resource `id`; false (and empty) when it is missing.
  [[nodiscard]] bool LoadBitmap(int id);
  void Attach(HBITMAP bitmap) { bitmap_.Reset(bitmap); }
  HBITMAP Detach() { return bitmap_.Release(); }
  void DeleteObject() { bitmap_.Reset(); }

  HBITMAP GetSafeHandle() const { return bitmap_.Get(); }
  explicit operator bool() const { return static_cast<bool>(bitmap_); }
  // Width, height and format; false for an empty bitmap.
  [[nodiscard]] bool GetBitmap(BITMAP& info) const;

 private:
  win32::Bitmap bitmap_;
};

}  // namespace orvix
