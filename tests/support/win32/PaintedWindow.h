// A real top-level window for the Windows tests: a frameless popup at a given
// screen position that paints a given 24-bit picture, so that screen captures
// see pixels the test chose.
#pragma once
#include <windows.h>

#include <cstdint>

#include "screen/image/CxImage.h"

namespace orvix::testing {

class PaintedWindow {
 public:
  enum class Frame { None, Caption };
  // Shows `picture` with the window's outer top-left at (left, top). Without a
  // frame the window has the picture's size; with one the picture fills the
  // client area, below the caption and inside the borders.
  PaintedWindow(const CxImage& picture, int left, int top, Frame frame = Frame::None);
  ~PaintedWindow();
  PaintedWindow(const PaintedWindow&) = delete;
  PaintedWindow& operator=(const PaintedWindow&) = delete;

  HWND Handle() const { return window_; }
  // Where the picture's pixel (x, y) is in window coordinates (from the outer
  // rectangle's top-left, frame included).
  POINT WindowPointOf(int x, int y) const;
  // True when the screen shows the picture at sample points of its on-screen part.
  bool PictureIsOnScreen() const;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  const CxImage picture_;  // its own copy: callers often pass a temporary
  HWND window_ = nullptr;
  mutable POINT originOnScreen_{0, 0};
};

// A 24-bit picture of pseudo-random colours (the same for the same seed), so that
// any template cut from it occurs in it only once.
CxImage NoisePicture(int width, int height, std::uint32_t seed);

}  // namespace orvix::testing
