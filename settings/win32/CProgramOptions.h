// The options dialog (template 130, "Program options"): a plain modal dialog
// that shows the option values and writes the settings file on OK. What its
// handlers do to the fields and the controls lives in ProgramOptionsRules;
// this class is its window on the dialog layer.
#pragma once
#include <windows.h>

#include <optional>

#include "settings/ProgramOptionsRules.h"
#include "settings/win32/Win32DialogControls.h"
#include "ui/framework/CButton.h"
#include "ui/framework/CDialog.h"

namespace orvix {

class CProgramOptions : public CDialog {
 public:
  // Without a parent the dialog has no owner window.
  explicit CProgramOptions(HWND parent = nullptr);
  ~CProgramOptions() override;

  // DoModal: IDOK after OK, IDCANCEL after Cancel or Escape.

  // After OK: the choice that could not be written to the settings file (the
  // user has been told), none when it was written.
  const std::optional<OptionsDialogControls>& Unsaved() const { return unsaved_; }

 protected:
  void DoDataExchange(CDataExchange& exchange) override;
  bool OnInitDialog() override;
  bool OnCommand(int id, int notifyCode) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void OnOK() override;

 private:
  void OnDefault();
  void OnPlaySoundOnStartup();
  void OnAlwaysPlayAgain();
  void OnPlaySound();
  void OnBrowseSound();
  void OnPlayTimeChanged();
  void OnBetListChanged();

  // The controls bound by the data exchange.
  CWnd betList_;
  CButton browseButton_;
  CButton playButton_;
  CWnd speedSlider_;
  CWnd playTimeList_;
  Win32DialogControls controls_;
  ProgramOptionsRules rules_{controls_};
  std::optional<OptionsDialogControls> unsaved_;
};

}  // namespace orvix
