#include "ui/win32/OrvixDisplay.h"

#include "platform/win32/GdiHandles.h"
#include "ui/win32/CBufferDC.h"

namespace orvix {

namespace {
constexpr int kSkinBitmapId = 156;
}

OrvixDisplay::OrvixDisplay() {
  // A bitmap that does not load stays empty and is painted as nothing.
  (void)background_.LoadBitmap(kSkinBitmapId);
  for (int sprite = 0; sprite < kSpriteCount; ++sprite)
    if (kSpriteBitmapIds[sprite] != 0) (void)sprites_[sprite].LoadBitmap(kSpriteBitmapIds[sprite]);
}

void OrvixDisplay::SetState(const std::string& state) {
  picture_.SetState(state);
  Invalidate(true);
}

void OrvixDisplay::MarkNextPress(const std::vector<int>& presses) {
  picture_.MarkNextPress(presses);
  Invalidate(true);
}

void OrvixDisplay::OnPaint() {
  CBufferDC dc(hwnd_);
  HDC out = dc.GetSafeHdc();
  if (!out) return;
  const RECT window = GetWindowRect();
  {
    win32::MemoryDc memory(out);
    win32::Selection selected(memory.Get(), background_.GetSafeHandle());
    if (selected)
      BitBlt(out, 0, 0, window.right - window.left, window.bottom - window.top, memory.Get(), kHintBackgroundOrigin.x,
             kHintBackgroundOrigin.y, SRCCOPY);
  }
  for (const SpriteDraw& draw : picture_.Paint()) sprites_[draw.sprite].Draw(dc, draw.at.x, draw.at.y);
}

bool OrvixDisplay::OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
  switch (message) {
    case WM_PAINT:
      OnPaint();
      result = 0;
      return true;
    case WM_ERASEBKGND:
      result = 0;  // painting covers the panel
      return true;
    default:
      return false;
  }
}

}  // namespace orvix
