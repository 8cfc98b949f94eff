#include "ui/win32/CBitmapBtn.h"

#include <algorithm>

#include "platform/win32/GdiHandles.h"
#include "ui/win32/HandCursor.h"

namespace orvix {

CBitmapBtn::~CBitmapBtn() {
  if (handCursor_ && ownsHandCursor_) DestroyCursor(handCursor_);
}

void CBitmapBtn::SetFaceBitmaps(int normalId, int hoverId, int pressedId, int disabledId) {
  const int ids[4] = {normalId, hoverId, pressedId, disabledId};
  // A face that does not load stays empty, and DrawItem draws nothing for it.
  for (int i = 0; i < 4; ++i) (void)faces_[i].LoadBitmap(ids[i]);
  hover_ = false;
  ReleaseCapture();
}

void CBitmapBtn::PreSubclassWindow() {
  // Owner-drawn, whatever push-button type the template gave it.
  SetButtonStyle((static_cast<UINT>(GetStyle()) & 0xFFFF & ~static_cast<UINT>(BS_TYPEMASK)) | BS_OWNERDRAW, true);
  SetWindowLongPtrA(hwnd_, GWL_STYLE, GetStyle() & ~static_cast<LONG_PTR>(WS_TABSTOP));
  if (!handCursor_) handCursor_ = LoadHandCursor(ownsHandCursor_);
}

void CBitmapBtn::DrawItem(const DRAWITEMSTRUCT& item) {
  const Face face = ChooseFace((item.itemState & ODS_SELECTED) != 0, hover_, (item.itemState & ODS_DISABLED) != 0);
  const CBitmap& picture = faces_[static_cast<int>(face)];
  if (!picture) return;
  BITMAP info{};
  // Were the size not to be had, it stays 0 by 0 and only the background is drawn.
  (void)picture.GetBitmap(info);
  win32::MemoryDc memory(item.hDC);
  win32::Selection selected(memory.Get(), picture.GetSafeHandle());
  if (!selected) return;
  // The face from its top-left corner; beyond the picture's edge the parent's
  // background shows (the skin's socket under the button).
  const RECT& r = item.rcItem;
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  if (width > info.bmWidth || height > info.bmHeight) {
    HWND parent = GetParent(hwnd_);
    POINT origin{0, 0};
    MapWindowPoints(hwnd_, parent, &origin, 1);
    POINT old{};
    OffsetViewportOrgEx(item.hDC, -origin.x, -origin.y, &old);
    SendMessageA(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(item.hDC), PRF_CLIENT);
    SetViewportOrgEx(item.hDC, old.x, old.y, nullptr);
  }
  BitBlt(item.hDC, r.left, r.top, std::min(width, static_cast<int>(info.bmWidth)),
         std::min(height, static_cast<int>(info.bmHeight)), memory.Get(), 0, 0, SRCCOPY);
}

void CBitmapBtn::OnMouseMove(int x, int y, WPARAM keys) {
  const bool leftDown = (keys & MK_LBUTTON) != 0;
  if (leftDown && !hover_) return;
  if (GetCapture() != hwnd_ && GetActiveWindow() && GetParent(hwnd_)) {
    hover_ = true;
    SetCapture(hwnd_);
    Invalidate(true);
    return;
  }
  POINT p{x, y};
  ClientToScreen(hwnd_, &p);
  HWND under = WindowFromPoint(p);
  if (!under || under == hwnd_) return;
  // The pointer has left the button.
  if (hover_) {
    hover_ = false;
    Invalidate(true);
  }
  if (!leftDown) ReleaseCapture();
}

bool CBitmapBtn::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_MOUSEMOVE:
      result = Default();
      OnMouseMove(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), wParam);
      return true;
    case WM_LBUTTONDBLCLK:
      // An owner-drawn button reports a quick second click as a double click;
      // here it is another click.
      result = DefaultAs(WM_LBUTTONDOWN, wParam, lParam);
      return true;
    case WM_KILLFOCUS:
      result = Default();
      hover_ = false;
      Invalidate(true);
      return true;
    case WM_CAPTURECHANGED:
      if (hover_) {
        ReleaseCapture();
        Invalidate(true);
      }
      result = Default();
      return true;
    case WM_SETCURSOR:
      if (!handCursor_) return false;
      SetCursor(handCursor_);
      result = TRUE;
      return true;
    case WM_ERASEBKGND:
      result = 0;  // the face covers the button
      return true;
    default:
      return false;
  }
}

}  // namespace orvix
