// A push button drawn from four pictures (normal, hover, pressed, disabled)
// that lights up while the pointer is over it, with a hand pointer.
#pragma once
#include <windows.h>

#include "ui/ButtonFaces.h"
#include "ui/framework/CBitmap.h"
#include "ui/framework/CButton.h"

namespace orvix {

class CBitmapBtn : public CButton {
 public:
  ~CBitmapBtn() override;

  // Loads the four faces (the old ones are deleted), clears the hover flag and
  // releases the mouse capture. Does not redraw.
  void SetFaceBitmaps(int normalId, int hoverId, int pressedId, int disabledId);
  void SetFaceBitmaps(const FaceSet& faces) { SetFaceBitmaps(faces.normal, faces.hover, faces.pressed, faces.disabled); }

  bool IsHover() const { return hover_; }
  HCURSOR HandCursor() const { return handCursor_; }

 protected:
  void PreSubclassWindow() override;
  void DrawItem(const DRAWITEMSTRUCT& item) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void OnMouseMove(int x, int y, WPARAM keys);

  bool hover_ = false;
  CBitmap faces_[4];  // indexed by Face
  HCURSOR handCursor_ = nullptr;
  bool ownsHandCursor_ = false;
};

}  // namespace orvix
