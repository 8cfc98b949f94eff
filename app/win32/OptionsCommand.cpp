#include "app/win32/OptionsCommand.h"

#include "settings/LoadSettings.h"
#include "settings/OptionValues.h"
#include "settings/win32/CProgramOptions.h"

namespace orvix {

void RunOptionsCommand(HWND mainWindow) {
  CProgramOptions dialog(mainWindow);
  if (dialog.DoModal() != IDOK) return;
  // The file is the way options take effect; a choice it could not take holds
  // in memory instead, as the dialog told the user.
  if (dialog.Unsaved()) HoldUnsavedOptions(*dialog.Unsaved());
  else LoadSettings();
  SetWindowPos(mainWindow, Options().AlwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE);
}

}  // namespace orvix
