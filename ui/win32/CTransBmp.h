// A bitmap drawn with its white pixels (0xFFFFFF exactly) left transparent.
#pragma once
#include <windows.h>

#include "ui/framework/CBitmap.h"
#include "ui/framework/CPaintDC.h"

namespace orvix {

class CTransBmp : public CBitmap {
 public:
  // Width and height in pixels; 0 x 0 when empty.
  SIZE GetSize() const;
  // A new monochrome bitmap of the picture's size: 1 where the picture is
  // white, 0 elsewhere. The caller deletes it. Null when empty.
  HBITMAP CreateMask(HDC dc) const;
  // Draws the picture with its top-left corner at (x, y); the destination is
  // written once, from an off-screen composition.
  void DrawTransparent(HDC dc, int x, int y) const;
  void Draw(const CPaintDC& dc, int x, int y) const { DrawTransparent(dc.GetSafeHdc(), x, y); }
};

}  // namespace orvix
