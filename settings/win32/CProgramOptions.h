// The options dialog (template 130, "Program options"): a plain modal dialog
// that shows the option values and writes the settings file on OK. What it
// does lives in ProgramOptionsRules; this class is its window.
#pragma once
#include <windows.h>

#include "settings/ProgramOptionsRules.h"
#include "settings/win32/Win32DialogControls.h"

namespace orvix {

class CProgramOptions {
 public:
  // Without a parent the dialog belongs to the thread's active window.
  explicit CProgramOptions(HWND parent = nullptr);
  virtual ~CProgramOptions();
  CProgramOptions(const CProgramOptions&) = delete;
  CProgramOptions& operator=(const CProgramOptions&) = delete;

  // IDOK after OK (the settings file written), IDCANCEL after Cancel or Escape.
  INT_PTR DoModal();

 private:
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  BOOL OnInitDialog();
  void OnCommand(int id, int code);
  void OnOK();
  void OnBrowseSound();
  void OnPlaySound();

  HWND parent_;
  HWND dialog_ = nullptr;
  Win32DialogControls controls_;
  ProgramOptionsRules rules_{controls_};
};

}  // namespace orvix
