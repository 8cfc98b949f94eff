// DialogControls over the child windows of a Windows dialog.
#pragma once
#include <windows.h>

#include "settings/DialogControls.h"

namespace orvix {

class Win32DialogControls : public DialogControls {
 public:
  explicit Win32DialogControls(HWND dialog = nullptr) : dialog_(dialog) {}
  void Attach(HWND dialog) { dialog_ = dialog; }

  bool IsChecked(int id) const override;
  void SetChecked(int id, bool checked) override;
  std::string Text(int id) const override;
  void SetText(int id, const std::string& text) override;
  int Selection(int id) const override;
  void Select(int id, int index) override;
  int Position(int id) const override;
  void SetPosition(int id, int position) override;
  void Enable(int id, bool enabled) override;

 private:
  HWND Item(int id) const { return GetDlgItem(dialog_, id); }
  HWND dialog_;
};

}  // namespace orvix
