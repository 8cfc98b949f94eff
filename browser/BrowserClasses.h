// The window classes the locator knows browsers by, given to the X windows of
// the same browsers: their WM_CLASS names differ from their Windows class names.
#pragma once
#include <string>

#include "platform/StoredDefaultZoom.h"

namespace orvix {

// The class names of the browsers' top-level windows on Windows.
inline constexpr const char* kInternetExplorerWindowClass = "IEFrame";
inline constexpr const char* kChromiumWindowClass = "Chrome_WidgetWin_1";  // Chrome, the new Edge, ...
inline constexpr const char* kFirefoxWindowClass = "MozillaWindowClass";
inline constexpr const char* kAppFrameWindowClass = "ApplicationFrameWindow";  // holds the old Edge, among others

// The class name of the windows of a browser engine.
const char* WindowClassOfEngine(BrowserEngine engine);

// The class name the locator sees for a window with this WM_CLASS: a browser's
// Windows class name, otherwise the window's own class (res_class, or the
// instance when it has no class).
std::string LocatorClassName(const std::string& instance, const std::string& className);

}  // namespace orvix
