// Template search, colour census and colour isolation for tests that hold
// platform bitmaps: each converts its bitmaps into pixel images and asks the core.
#pragma once
#include <windows.h>

namespace orvix::testing {

// True when the template occurs in the searched bitmap; only then is `out` written,
// with the template's centre in the searched bitmap's coordinates.
bool GdiFindTemplate(HBITMAP searched, HBITMAP tmpl, POINT& out);

// Pixels whose blue, green and red each lie within `tolerance` of the colour's.
long GdiCountColour(HBITMAP bitmap, COLORREF colour, int tolerance);

// Recolours a copy of `source`: pixels passing the census test become `kept`, the
// rest `other`. `result` receives the new bitmap; when it held `source` itself, the
// source is released first. True when at least one pixel had the kept colour.
bool GdiIsolateColour(HBITMAP source, COLORREF kept, COLORREF other, HBITMAP& result, int tolerance);

}  // namespace orvix::testing
