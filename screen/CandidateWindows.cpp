// The top-level windows that may show the game, from the top of the stack down.
#include "screen/WindowHelpers.h"
#include "screen/WindowExclusions.h"

namespace orvix {

namespace {
constexpr std::size_t kTitleBuffer = 250;
constexpr std::size_t kClassBuffer = 100;

bool IsCandidate(Desktop& desktop, WindowId window) {
  if (!desktop.IsVisible(window) || desktop.IsMinimized(window)) return false;
  const std::string title = desktop.WindowTitle(window, kTitleBuffer);
  if (title.empty()) return false;
  if (IsExcludedWindowClass(desktop.WindowClass(window, kClassBuffer))) return false;
  if (title.find(kExcludedTitleText) != std::string::npos) return false;
  WindowRect rect;
  if (!desktop.GetWindowRect(window, rect)) return false;
  return rect.right - rect.left > kMaxExcludedWidth && rect.bottom - rect.top > kMaxExcludedHeight;
}
}  // namespace

int EnumerateCandidateWindows(Desktop& desktop, std::vector<WindowId>& windows) {
  int appended = 0;
  for (WindowId window : desktop.TopLevelWindows()) {
    if (!IsCandidate(desktop, window)) continue;
    windows.push_back(window);
    ++appended;
  }
  return appended;
}

}  // namespace orvix
