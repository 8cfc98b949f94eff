#include "app/win32/MainMenu.h"

#include <shellapi.h>

#include "res/resource.h"

namespace orvix {

void AttachMainMenu(HWND mainWindow) {
  if (HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINMENU))) {
    // The window destroys its menu when it is destroyed.
    if (!SetMenu(mainWindow, menu)) DestroyMenu(menu);
  }
}

void OpenWebPage(const char* address) { ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOW); }

}  // namespace orvix
