#include "GdiSearch.h"

#include "platform/win32/GdiImage.h"
#include "screen/CxImage.h"
#include "screen/TemplateSearch.h"

namespace orvix::win32 {

bool FindTemplate(HBITMAP searched, HBITMAP tmpl, POINT& out) {
  CxImage image;
  CxImage pattern;
  FillFromBitmap(searched, image);
  FillFromBitmap(tmpl, pattern);
  Point found;
  if (!orvix::FindTemplate(image, pattern, found)) return false;
  out = POINT{found.x, found.y};
  return true;
}

long CountColour(HBITMAP bitmap, COLORREF colour, int tolerance) {
  CxImage image;
  FillFromBitmap(bitmap, image);
  return orvix::CountColour(image, colour, tolerance);
}

bool IsolateColour(HBITMAP source, COLORREF kept, COLORREF other, HBITMAP& result, int tolerance) {
  CxImage image;
  FillFromBitmap(source, image);
  const bool any = orvix::IsolateColour(image, kept, other, tolerance);
  if (result == source && source) DeleteObject(source);
  result = MakeBitmap(image);
  return any;
}

}  // namespace orvix::win32
