// A dialog whose whole client area is painted from one skin bitmap, with the
// four picture buttons and five text panes drawn over it.
#pragma once
#include <windows.h>

#include <array>

#include "platform/win32/GdiHandles.h"
#include "ui/PaneTexts.h"
#include "ui/SkinLayout.h"
#include "ui/framework/CBitmap.h"
#include "ui/framework/CDialog.h"
#include "ui/win32/CBitmapBtn.h"

namespace orvix {

class CSkinDialog : public CDialog {
 public:
  CSkinDialog(int templateId, int skinBitmapId, HWND parent = nullptr);
  ~CSkinDialog() override;

  // Replaces a pane's text (null counts as empty); with `redraw`, the pane is
  // repainted. False for a pane above 4, which changes nothing.
  [[nodiscard]] bool SetPaneText(unsigned pane, const char* text, bool redraw = true);
  const std::string& PaneText(unsigned pane) const { return paneTexts_.Get(pane); }
  const WindowRect& PaneRect(unsigned pane) const { return paneRects_[pane < kPaneCount ? pane : 0]; }

  // AutoPlay running: STOP faces, Show Hint and Play Hint disabled; stopped:
  // AUTOPLAY faces, Play Hint enabled, Show Hint enabled only when expanded.
  virtual void SetAutoPlayLook(bool running);
  // The Collapse button's faces for the expanded or collapsed window.
  virtual void SetExpandLook(bool expanded);
  // The pane font: `points` at 96 pixels per inch whatever the display's setting.
  void CreatePaneFont(const char* faceName, int points, bool bold, bool italic);

  bool IsExpanded() const { return expanded_; }
  CBitmapBtn& AutoPlayButton() { return autoPlay_; }
  CBitmapBtn& PlayHintButton() { return playHint_; }
  CBitmapBtn& ShowHintButton() { return showHint_; }
  CBitmapBtn& CollapseButton() { return collapse_; }

 protected:
  void DoDataExchange(CDataExchange& exchange) override;
  bool OnInitDialog() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  virtual void OnPaint();
  // Skin and panes into `dc` (painting, and the buttons' backgrounds).
  void DrawSkin(HDC dc);
  void RecomputePanes();

  bool expanded_ = false;
  int collapseOffset_ = 0;

 private:
  CBitmapBtn autoPlay_;
  CBitmapBtn playHint_;
  CBitmapBtn showHint_;
  CBitmapBtn collapse_;
  win32::Font paneFont_;
  PaneTexts paneTexts_;
  std::array<WindowRect, kPaneCount> paneRects_{};
  CBitmap skin_;
  RECT client_{};
};

}  // namespace orvix
