// Small window helpers of the locator.
#include "screen/WindowHelpers.h"

namespace orvix {

WindowId TopLevelWindowOf(Desktop& desktop, WindowId window) {
  if (!window) return 0;
  const WindowId desktopWindow = desktop.DesktopWindow();
  for (;;) {
    const WindowId parent = desktop.Parent(window);
    if (!parent || parent == desktopWindow) return window;
    window = parent;
  }
}

Point WindowPointToScreen(Desktop& desktop, WindowId window, int x, int y) {
  WindowRect rect;
  // A window that is gone has no place on the screen: the point stays as given.
  if (!desktop.GetWindowRect(window, rect)) return Point{x, y};
  return Point{rect.left + x, rect.top + y};
}

bool IsPrimaryButtonDown(Desktop& desktop) {
  const bool swapped = desktop.GetSystemMetric(Metric::SwapButton) != 0;
  return desktop.IsKeyDown(swapped ? kVkRButton : kVkLButton);
}

}  // namespace orvix
