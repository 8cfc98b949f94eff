// Small value types shared by the portable core and the platform layers.
#pragma once
#include <cstdint>

namespace orvix {

// A top-level or child window; 0 means none. On Windows this holds an HWND.
using WindowId = std::uintptr_t;

// Colours in the Windows COLORREF order 0x00BBGGRR: red in the lowest byte.
using Colour = std::uint32_t;
constexpr Colour MakeColour(int red, int green, int blue) {
  return static_cast<Colour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int RedOf(Colour c) { return c & 0xFF; }
constexpr int GreenOf(Colour c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(Colour c) { return (c >> 16) & 0xFF; }

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// An area of pixels, inclusive on all four sides: (0, 0, 9, 9) is 10 x 10
// pixels. Screen captures, search regions, probes and snapshot parts are these.
struct PixelArea {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  constexpr int Width() const { return right - left + 1; }
  constexpr int Height() const { return bottom - top + 1; }
  friend bool operator==(const PixelArea&, const PixelArea&) = default;
};

// A rectangle as the window system reports it: right and bottom exclusive, so
// (0, 0, 10, 10) is 10 x 10 pixels. Window and control rectangles are these.
struct WindowRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The pixels a window rectangle covers.
constexpr PixelArea CoveredPixels(const WindowRect& r) { return PixelArea{r.left, r.top, r.right - 1, r.bottom - 1}; }

// The window rectangle with right and bottom taken as inclusive: one pixel wider
// and higher than the window. The window snapshot is taken this way.
constexpr PixelArea TakenInclusively(const WindowRect& r) { return PixelArea{r.left, r.top, r.right, r.bottom}; }

}  // namespace orvix
