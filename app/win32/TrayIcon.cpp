#include "app/win32/TrayIcon.h"

#include <cstring>

#include "res/resource.h"
#include "settings/OptionValues.h"

namespace orvix {

namespace {

constexpr UINT kTrayMenuFlags = TPM_RIGHTBUTTON | TPM_RIGHTALIGN | TPM_BOTTOMALIGN;

// A menu loaded from the resources, destroyed on every path.
class LoadedMenu {
 public:
  explicit LoadedMenu(int id) : menu_(LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id))) {}
  ~LoadedMenu() {
    if (menu_) DestroyMenu(menu_);
  }
  LoadedMenu(const LoadedMenu&) = delete;
  LoadedMenu& operator=(const LoadedMenu&) = delete;
  HMENU Get() const { return menu_; }

 private:
  HMENU menu_;
};

}  // namespace

NOTIFYICONDATAA& TrayIconRecord() {
  static NOTIFYICONDATAA record{};
  return record;
}

void FillTrayIconRecord(HWND mainWindow) {
  NOTIFYICONDATAA& record = TrayIconRecord();
  record = NOTIFYICONDATAA{};
  // The second version of the record, as large as it is in a 64-bit program.
  record.cbSize = NOTIFYICONDATAA_V2_SIZE;
  record.hWnd = mainWindow;
  record.uID = kTrayIconId;
  record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  record.uCallbackMessage = kTrayCallbackMessage;
  record.hIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_MAIN));
  std::strncpy(record.szTip, "Corvana Orvix", sizeof record.szTip - 1);
}

void OnSysCommandForTray(HWND mainWindow, WPARAM command) {
  if (command == SC_MINIMIZE && Options().MinimizeToTray)
    SetTimer(mainWindow, kMinimizeToTrayTimer, kMinimizeToTrayDelayMs, nullptr);
}

void OnMinimizeToTrayTimer(HWND mainWindow) {
  KillTimer(mainWindow, kMinimizeToTrayTimer);
  ShowWindow(mainWindow, SW_HIDE);
  Shell_NotifyIconA(NIM_ADD, &TrayIconRecord());
}

LRESULT OnTrayCallback(HWND mainWindow, WPARAM iconId, LPARAM mouseMessage) {
  if (iconId != kTrayIconId) return 0;
  switch (static_cast<UINT>(mouseMessage)) {
    case WM_CONTEXTMENU:
    case WM_RBUTTONDOWN: {
      POINT cursor{};
      GetCursorPos(&cursor);
      SetForegroundWindow(mainWindow);
      LoadedMenu menu(IDR_TRAYMENU);
      if (HMENU popup = menu.Get() ? GetSubMenu(menu.Get(), 0) : nullptr)
        TrackPopupMenu(popup, kTrayMenuFlags, cursor.x, cursor.y, 0, mainWindow, nullptr);
      // Lets the menu close properly when the user clicks elsewhere.
      PostMessageA(mainWindow, WM_NULL, 0, 0);
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      ShowWindow(mainWindow, SW_RESTORE);
      Shell_NotifyIconA(NIM_DELETE, &TrayIconRecord());
      SetForegroundWindow(mainWindow);
      return 0;
    default:
      return 0;
  }
}

void OnTrayRestore(HWND mainWindow) {
  ShowWindow(mainWindow, SW_RESTORE);
  Shell_NotifyIconA(NIM_DELETE, &TrayIconRecord());
}

void RemoveTrayIcon() {
  if (TrayIconRecord().hWnd) Shell_NotifyIconA(NIM_DELETE, &TrayIconRecord());
}

bool OnTrayMessage(HWND mainWindow, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == kTrayCallbackMessage) {
    result = OnTrayCallback(mainWindow, wParam, lParam);
    return true;
  }
  if (message == TaskbarCreatedMessage()) {
    OnTaskbarCreated(mainWindow);
    result = 0;
    return true;
  }
  // The minimize itself and the closing are the window's own handling.
  if (message == WM_SYSCOMMAND) OnSysCommandForTray(mainWindow, wParam);
  if (message == WM_CLOSE) RemoveTrayIcon();
  return false;
}

UINT TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageA("TaskbarCreated");
  return message;
}

void OnTaskbarCreated(HWND mainWindow) {
  if (TrayIconRecord().hWnd == mainWindow && !IsWindowVisible(mainWindow))
    Shell_NotifyIconA(NIM_ADD, &TrayIconRecord());
}

}  // namespace orvix
