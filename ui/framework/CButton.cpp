#include "ui/framework/CButton.h"

namespace orvix {

void CButton::SetButtonStyle(UINT style, bool redraw) const {
  if (hwnd_) SendMessageA(hwnd_, BM_SETSTYLE, style, redraw ? TRUE : FALSE);
}

UINT CButton::GetState() const { return hwnd_ ? static_cast<UINT>(SendMessageA(hwnd_, BM_GETSTATE, 0, 0)) : 0; }

bool CButton::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
  if (message != WM_DRAWITEM) return false;
  DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
  result = TRUE;
  return true;
}

}  // namespace orvix
