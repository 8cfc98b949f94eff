// The notification-area ("tray") icon of the main window: minimize to the
// tray, the icon's callback and popup menu, Restore, and adding the icon again
// when the taskbar is re-created. The icon is shown exactly while the main
// window is hidden in the tray.
#pragma once
#include <windows.h>
#include <shellapi.h>

namespace orvix {

inline constexpr UINT kTrayCallbackMessage = WM_USER + 25;
inline constexpr UINT kTrayIconId = 1;
inline constexpr UINT_PTR kMinimizeToTrayTimer = 103;
inline constexpr UINT kMinimizeToTrayDelayMs = 100;

// The one tray icon record, filled once by the main window's initialization.
NOTIFYICONDATAA& TrayIconRecord();
void FillTrayIconRecord(HWND mainWindow);

// WM_SYSCOMMAND: with MinimizeToTray on, a minimize starts timer 103. The
// caller then lets the command have its default handling.
void OnSysCommandForTray(HWND mainWindow, WPARAM command);
// Timer 103: hide the main window and show the icon.
void OnMinimizeToTrayTimer(HWND mainWindow);
// The icon's callback message (kTrayCallbackMessage); always returns 0.
LRESULT OnTrayCallback(HWND mainWindow, WPARAM iconId, LPARAM mouseMessage);
// The tray menu's "Restore".
void OnTrayRestore(HWND mainWindow);
// WM_CLOSE of the main window: no icon is left behind.
void RemoveTrayIcon();

// The main window's messages that concern the tray: the icon's callback, a
// re-created taskbar, minimize (WM_SYSCOMMAND) and WM_CLOSE, which takes the
// icon away first. True when the message is answered here, with `result`;
// false when it goes on to the window's own handling.
bool OnTrayMessage(HWND mainWindow, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// The registered "TaskbarCreated" message: the shell restarted and lost every
// icon. While the main window is in the tray, its icon is added again.
UINT TaskbarCreatedMessage();
void OnTaskbarCreated(HWND mainWindow);

}  // namespace orvix
