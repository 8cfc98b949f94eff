#include "app/win32/OptionsCommand.h"

#include "settings/LoadSettings.h"
#include "settings/OptionValues.h"
#include "settings/win32/CProgramOptions.h"

namespace orvix {

void RunOptionsCommand(HWND mainWindow) {
  CProgramOptions dialog(mainWindow);
  if (dialog.DoModal() != IDOK) return;
  LoadSettings();
  SetWindowPos(mainWindow, Options().AlwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE);
}

}  // namespace orvix
