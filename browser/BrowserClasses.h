// The window classes the locator knows browsers by, given to the X windows of
// the same browsers: their WM_CLASS names differ from their Windows class names.
#pragma once
#include <string>

namespace orvix {

// The class name the locator sees for a window with this WM_CLASS: a browser's
// Windows class name, otherwise the window's own class (res_class, or the
// instance when it has no class).
std::string LocatorClassName(const std::string& instance, const std::string& className);

}  // namespace orvix
