// A real top-level window for the Windows tests: a frameless popup at a given
// screen position that paints a given 24-bit picture, so that screen captures
// see pixels the test chose.
#pragma once
#include <windows.h>

#include <cstdint>

#include "screen/CxImage.h"

namespace orvix::testing {

class PaintedWindow {
 public:
  // Shows `picture` at (left, top); the window has the picture's size.
  PaintedWindow(const CxImage& picture, int left, int top);
  ~PaintedWindow();
  PaintedWindow(const PaintedWindow&) = delete;
  PaintedWindow& operator=(const PaintedWindow&) = delete;

  HWND Handle() const { return window_; }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  const CxImage& picture_;
  HWND window_ = nullptr;
};

// Pumps the thread's messages and lets the display settle, so that what the
// windows painted has reached the screen.
void SettleScreen();

// A 24-bit picture of pseudo-random colours (the same for the same seed), so that
// any template cut from it occurs in it only once.
CxImage NoisePicture(int width, int height, std::uint32_t seed);

// Copies `from` into `to` with its top-left at (x, y) in top-down coordinates.
void Paste(const CxImage& from, CxImage& to, int x, int y);

}  // namespace orvix::testing
