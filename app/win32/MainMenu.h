// The main menu (129) on the main window, and our own web pages opened in the
// default browser. The commands of both menus are routed by MainWindowCore.
#pragma once
#include <windows.h>

namespace orvix {

// Puts menu 129 on the main window.
void AttachMainMenu(HWND mainWindow);

// Opens one of our own web addresses in the default browser.
void OpenWebPage(const char* address);

}  // namespace orvix
