#include "app/win32/OptionsCommand.h"

#include "settings/LoadSettings.h"
#include "settings/win32/CProgramOptions.h"

namespace orvix {

bool Win32OptionsCommand::RunOptionsDialog(std::optional<OptionsDialogControls>& unsaved) {
  CProgramOptions dialog(mainWindow_);
  if (dialog.DoModal() != IDOK) return false;
  unsaved = dialog.Unsaved();
  return true;
}

void Win32OptionsCommand::LoadSettings() { orvix::LoadSettings(); }

void Win32OptionsCommand::ApplyTopmost(bool alwaysOnTop) {
  SetWindowPos(mainWindow_, alwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void RunOptionsCommand(HWND mainWindow) {
  Win32OptionsCommand command(mainWindow);
  RunOptionsCommand(static_cast<OptionsCommandView&>(command));
}

}  // namespace orvix
