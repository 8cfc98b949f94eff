// The dots per inch of the monitor a window is on, with whatever the system
// offers: GetDpiForWindow (Windows 10), GetDpiForMonitor with the effective DPI
// (Windows 8.1), and the screen's LOGPIXELSX everywhere else. The caller is
// per-monitor aware (the manifest), so the values are physical.
#pragma once
#include <windows.h>

namespace orvix::win32 {

// 96 is 100 % scaling; a window that is gone gives the screen's value.
int MonitorDpiOfWindow(HWND window);

}  // namespace orvix::win32
