// The browser kinds the zoom reset knows, by window class. (Not for files
// that include X11's headers, whose None is a macro.)
#pragma once
#include <string>

namespace orvix {

enum class BrowserFamily {
  None,              // not a browser: no keys at all
  InternetExplorer,  // "IEFrame"
  Chromium,          // "Chrome_WidgetWin_1": Chrome, the new Edge
  Firefox,           // "MozillaWindowClass"
  EdgeFrame,         // "ApplicationFrameWindow" holding "Microsoft Edge"
};

// The browser kind a window class names; EdgeFrame is told apart by what the
// frame holds, so a frame reads as None here.
BrowserFamily BrowserFamilyOfClass(const std::string& className);

}  // namespace orvix
