// Choosing the game's browser window: the confirmed window while it lasts,
// otherwise the highest candidate, confirmed once the anchor is seen on it.
#include "screen/GameScreen.h"
#include "screen/WindowHelpers.h"

namespace orvix {

bool GameScreen::ChooseGameWindow() {
  gameWindow = 0;
  const WindowId desktopWindow = desktop_.DesktopWindow();
  if (!desktop_.ListsWindows()) return ChooseMonitor(desktopWindow);
  const WindowId confirmed = locator_.confirmedWindow;
  if (confirmed && desktop_.IsWindow(confirmed) && desktop_.IsVisible(confirmed) && !desktop_.IsMinimized(confirmed) &&
      confirmed != desktopWindow) {
    gameWindow = confirmed;
    return true;
  }

  std::vector<WindowId> candidates;
  EnumerateCandidateWindows(desktop_, candidates);
  const bool hasAnchor = anchorX != 0 || anchorY != 0;
  for (WindowId candidate : candidates) {
    if (candidate == locator_.ownMainWindow || candidate == desktopWindow || gameWindow) continue;
    gameWindow = candidate;
    if (hasAnchor && !locator_.confirmedWindow) {
      // Confirmed only when nothing covers the game at the anchor.
      const Point onScreen = WindowPointToScreen(desktop_, candidate, anchorX, anchorY);
      if (TopLevelWindowOf(desktop_, desktop_.WindowFromPoint(onScreen)) == candidate)
        locator_.confirmedWindow = candidate;
    }
    if (hasAnchor && locator_.confirmedWindow != candidate) {
      locator_.confirmedWindow = 0;
      gameWindow = 0;
      return false;
    }
  }
  return gameWindow != 0;
}

}  // namespace orvix

namespace orvix {

// A desktop without a window list: its monitor is the one place to look, and
// nothing can cover the game on it, so an anchor seen confirms it.
bool GameScreen::ChooseMonitor(WindowId monitor) {
  if (!monitor || !desktop_.IsWindow(monitor)) {
    locator_.confirmedWindow = 0;
    return false;
  }
  gameWindow = monitor;
  locator_.confirmedWindow = (anchorX != 0 || anchorY != 0) ? monitor : 0;
  return true;
}

}  // namespace orvix
