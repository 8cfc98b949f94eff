#include "app/win32/MainMenu.h"

#include <shellapi.h>

#include "app/win32/AboutBox.h"
#include "app/win32/OptionsCommand.h"
#include "app/win32/TrayIcon.h"
#include "kestrel/Kestrel.h"
#include "res/resource.h"
#include "settings/RoomsPages.h"

namespace orvix {

void AttachMainMenu(HWND mainWindow) {
  if (HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINMENU))) {
    // The window destroys its menu when it is destroyed.
    if (!SetMenu(mainWindow, menu)) DestroyMenu(menu);
  }
}

void OpenWebPage(const char* address) { ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOW); }

bool HandleMenuCommand(HWND mainWindow, int commandId, HWND gameWindow) {
  if (const std::optional<std::string> page = RoomsPageAddress(commandId)) {
    OpenWebPage(page->c_str());
    return true;
  }
  switch (commandId) {
    case ID_OPTIONS_PROGRAMOPTIONS:
    case ID_TRAY_OPTIONS:
      RunOptionsCommand(mainWindow);
      return true;
    case ID_OPTIONS_REQUESTAFEATURE:
      RequestAFeature();
      return true;
    case ID_HELP_ABOUT:
      ShowAboutBox(mainWindow);
      return true;
    case ID_HELP_WEBSITE:
      Forum();
      return true;
    case ID_HELP_INSTRUCTIONS:
      HelpFile();
      return true;
    case ID_HELP_SUBMITBUGREPORT:
      BugReport("hlpmenu", gameWindow);
      return true;
    case ID_TRAY_RESTORE:
      OnTrayRestore(mainWindow);
      return true;
    case ID_APP_EXIT:
      // As the application's exit command: the main window is asked to close.
      PostMessageA(mainWindow, WM_CLOSE, 0, 0);
      return true;
    default:
      return false;
  }
}

}  // namespace orvix
