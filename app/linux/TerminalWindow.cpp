#include "app/linux/TerminalWindow.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace orvix::linuxapp {

WindowId TerminalWindow(Desktop& desktop, const std::string& windowIdText) {
  if (windowIdText.empty() || windowIdText[0] < '0' || windowIdText[0] > '9') return 0;
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(windowIdText.c_str(), &end, 0);
  if (errno != 0 || *end != '\0' || value == 0) return 0;
  const WindowId named = static_cast<WindowId>(value);
  for (WindowId top : desktop.TopLevelWindows()) {
    if (top == named) return top;
    // A window manager's frame holds the terminal's own window.
    const std::vector<WindowId> inside = desktop.Descendants(top);
    if (std::find(inside.begin(), inside.end(), named) != inside.end()) return top;
  }
  return 0;
}

}  // namespace orvix::linuxapp
