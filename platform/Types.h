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

// left, top, right, bottom. Areas of the screen are inclusive on all four sides;
// window rectangles are as the platform reports them (right and bottom exclusive).
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace orvix
