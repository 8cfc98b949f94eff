#include "tests/support/win32/GdiSearch.h"

#include "platform/win32/GdiImage.h"
#include "screen/image/CxImage.h"
#include "screen/TemplateSearch.h"

namespace orvix::testing {

bool GdiFindTemplate(HBITMAP searched, HBITMAP tmpl, POINT& out) {
  CxImage image;
  CxImage pattern;
  // A bitmap that cannot be read gives an empty image, which matches nothing.
  (void)win32::FillFromBitmap(searched, image);
  (void)win32::FillFromBitmap(tmpl, pattern);
  Point found;
  if (!orvix::FindTemplate(image, pattern, found)) return false;
  out = POINT{found.x, found.y};
  return true;
}

long GdiCountColour(HBITMAP bitmap, COLORREF colour, int tolerance) {
  CxImage image;
  (void)win32::FillFromBitmap(bitmap, image);  // unreadable: an empty image, which counts 0
  return orvix::CountColour(image, colour, tolerance);
}

bool GdiIsolateColour(HBITMAP source, COLORREF kept, COLORREF other, HBITMAP& result, int tolerance) {
  CxImage image;
  (void)win32::FillFromBitmap(source, image);  // unreadable: an empty image, which keeps nothing
  const bool any = orvix::IsolateColour(image, kept, other, tolerance);
  if (result == source && source) DeleteObject(source);
  result = win32::MakeBitmap(image);
  return any;
}

}  // namespace orvix::testing
