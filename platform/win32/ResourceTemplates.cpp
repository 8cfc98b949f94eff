#include "platform/win32/ResourceTemplates.h"

#include "platform/win32/GdiHandles.h"
#include "platform/win32/GdiImage.h"

namespace orvix::win32 {

bool ResourceTemplates::Load(int id, CxImage& out) {
  // Loaded for this one search and released at its end: nothing is cached.
  Bitmap bitmap(LoadResourceBitmap(id));
  if (!bitmap) {
    out.Destroy();
    return false;
  }
  return FillFromBitmap(bitmap.Get(), out);
}

}  // namespace orvix::win32
