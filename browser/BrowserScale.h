// The scale a browser draws pages at before its zoom. It is the monitor's,
// unless the user has set the browser's own: Chromium's command-line switch
// --force-device-scale-factor=F, or Firefox's layout.css.devPixelsPerPx
// preference (a number above 0; -1, its default, follows the monitor). With
// either set to 1, Ctrl+0 alone draws the game 1:1 on any monitor.
#pragma once
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "browser/ZoomSteps.h"

namespace orvix {

// A scale factor set above this counts as this (9600 dpi): far past any
// display and any zoom that could undo it, and a dpi that the zoom arithmetic
// can count with.
inline constexpr double kMostBrowserScaleFactor = 100.0;

struct BrowserScale {
  int dpi = kDefaultDpi;  // the scale as dots per inch (96 is 100 %)
  // How the user set it, as it is written ("--force-device-scale-factor=1.3");
  // empty when it is the monitor's.
  std::string setBy;
};

// From the browser's process arguments (the program's name first) and its
// devPixelsPerPx preference (empty when unset).
BrowserScale BrowserScaleOf(BrowserFamily family, int monitorDpi, const std::vector<std::string>& arguments,
                            const std::string& devPixelsPerPx);

// The same for the browser behind the window.
BrowserScale BrowserScaleOf(Desktop& desktop, WindowId window, BrowserFamily family);

}  // namespace orvix
