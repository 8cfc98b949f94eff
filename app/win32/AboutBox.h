// The About box (template 100): version, maker, the two links drawn in blue
// over their hidden marker controls, the legal warning and the trademark notice.
#pragma once
#include <windows.h>

#include "platform/win32/GdiHandles.h"
#include "ui/AboutTexts.h"
#include "ui/framework/CDialog.h"

namespace orvix {

class CAboutDlg : public CDialog {
 public:
  explicit CAboutDlg(HWND parent = nullptr);
  ~CAboutDlg() override;

 protected:
  bool OnInitDialog() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void OnPaint();
  // True when it set the hand cursor.
  bool OnSetCursor(LPARAM hitTest);
  void OnLButtonDown();
  bool CursorOver(int id) const;

  // The notices' small font lives as long as the box.
  win32::Font noticeFont_;
};

// Runs the box modally; returns when it is closed.
void ShowAboutBox(HWND owner);

}  // namespace orvix
