// The hint display: the skin's DISPLAY panel with a small picture of the
// game's controls as last read, and a red arrow over the next press.
#pragma once
#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "ui/HintPicture.h"
#include "ui/framework/CBitmap.h"
#include "ui/framework/CStatic.h"
#include "ui/win32/CTransBmp.h"

namespace orvix {

class OrvixDisplay : public CStatic {
 public:
  OrvixDisplay();

  // Shows a state string (the not-located string shows the background only).
  void SetState(const std::string& state);
  // Marks the first press of the list for the next paint; an empty list
  // leaves the marker as it is. Either way the panel is repainted.
  void MarkNextPress(const std::vector<int>& presses);

  const HintPicture& Picture() const { return picture_; }

 protected:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void OnPaint();

  HintPicture picture_;
  CBitmap background_;
  std::array<CTransBmp, kSpriteCount> sprites_;
};

}  // namespace orvix
