// The commands of the main menu (129) and of the tray menu (137).
#pragma once
#include <windows.h>

namespace orvix {

// Puts menu 129 on the main window.
void AttachMainMenu(HWND mainWindow);

// Runs a menu command; false when `commandId` is not one of the menus'.
// `gameWindow` is the window the locator holds (null when none), passed to
// the bug report.
bool HandleMenuCommand(HWND mainWindow, int commandId, HWND gameWindow);

// Opens one of our own web addresses in the default browser.
void OpenWebPage(const char* address);

}  // namespace orvix
