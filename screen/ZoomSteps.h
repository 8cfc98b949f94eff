// Which browser zoom shows the game at its own size on a scaled display.
//
// A browser draws a page at the monitor's scale (its DPI / 96) times the page
// zoom, laid out afresh at that size. The templates match only where that
// product is exactly 1, which the browser's own zoom steps reach for some
// scales: counted in Ctrl+minus presses after Ctrl+0 has brought the zoom to
// 100 %.
#pragma once
#include <optional>
#include <string>

namespace orvix {

// The browser kinds the zoom reset knows, by window class.
enum class BrowserFamily {
  None,              // not a browser: no keys at all
  InternetExplorer,  // "IEFrame"
  Chromium,          // "Chrome_WidgetWin_1": Chrome, the new Edge
  Firefox,           // "MozillaWindowClass"
  EdgeFrame,         // "ApplicationFrameWindow" holding "Microsoft Edge"
};

// The display scale in whole percent (120 dpi is 125 %).
int ScalePercentOfDpi(int dpi);

// Ctrl+minus presses after Ctrl+0 for the family on a monitor of `dpi`: 0 at
// 96 dpi, nothing when no zoom step of the family gives exactly 1.
std::optional<int> ZoomOutPresses(BrowserFamily family, int dpi);

// What the user can do when no zoom step fits (empty when one does).
std::string ZoomAdvice(BrowserFamily family, int dpi);

}  // namespace orvix
