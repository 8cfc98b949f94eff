// The main window's options command (menu "Program options" and the tray's
// "Options") on Windows: the options dialog and the topmost state, the steps
// of RunOptionsCommand (ui/OptionsCommand.h).
#pragma once
#include <windows.h>

#include "ui/OptionsCommand.h"

namespace orvix {

class Win32OptionsCommand : public OptionsCommandView {
 public:
  explicit Win32OptionsCommand(HWND mainWindow) : mainWindow_(mainWindow) {}
  bool RunOptionsDialog(std::optional<OptionsDialogControls>& unsaved) override;
  void LoadSettings() override;
  void ApplyTopmost(bool alwaysOnTop) override;

 private:
  HWND mainWindow_;
};

void RunOptionsCommand(HWND mainWindow);

}  // namespace orvix
