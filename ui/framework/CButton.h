// Stands in for MFC's CButton: a push button bound to its object, which draws
// it when it is owner-drawn (the parent forwards WM_DRAWITEM to DrawItem).
#pragma once
#include <windows.h>

#include "ui/framework/CWnd.h"

namespace orvix {

class CButton : public CWnd {
 public:
  // BM_SETSTYLE: the button's type and style bits.
  void SetButtonStyle(UINT style, bool redraw = true) const;
  // BM_GETSTATE: BST_PUSHED, BST_FOCUS, ...
  UINT GetState() const;

  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 protected:
  // Draws an owner-drawn button.
  virtual void DrawItem(const DRAWITEMSTRUCT&) {}
};

}  // namespace orvix
