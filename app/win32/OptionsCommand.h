// The main window's options command (menu "Program options" and the tray's
// "Options"): the options dialog, then after OK the reload of the settings
// file and the topmost state.
#pragma once
#include <windows.h>

namespace orvix {

void RunOptionsCommand(HWND mainWindow);

}  // namespace orvix
