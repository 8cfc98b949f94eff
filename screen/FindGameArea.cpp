// One search cycle of the locator: choose the game window, refresh the window
// snapshot, and search one region for the anchor.
#include "screen/GameScreen.h"
#include "screen/WindowHelpers.h"
#include "res/resource.h"
#include "screen/CycleCaptureExtent.h"
#include "screen/MatchTolerance.h"
#include "screen/SearchRegions.h"

namespace orvix {

namespace {
constexpr int kPrimaryAnchors[] = {IDB_ANCHOR_PRIMARY_1, IDB_ANCHOR_PRIMARY_2, IDB_ANCHOR_PRIMARY_3};
constexpr int kFallbackAnchors[] = {IDB_ANCHOR_FALLBACK_1, IDB_ANCHOR_FALLBACK_2};
}  // namespace

bool GameScreen::FindGameArea() {
  // The user is working the mouse: change nothing while the button is held.
  if (IsPrimaryButtonDown(desktop_)) return locator_.found;

  if (!ChooseGameWindow()) {
    ClearAnchor();
    return false;
  }

  WindowRect rect;
  if (!desktop_.GetWindowRect(gameWindow, rect)) {  // gone since it was chosen
    gameWindow = 0;
    ClearAnchor();
    return false;
  }
  const int width = rect.Width();
  const int height = rect.Height();
  // The anchor is in window coordinates: a move keeps it, a resize does not.
  if (width != locator_.previousRect.Width() || height != locator_.previousRect.Height()) locator_.found = false;
  locator_.previousRect = rect;

  if (gameWindow != locator_.previousWindow) {
    locator_.found = false;
    locator_.zoomResetPending = true;
    locator_.zoomResetTime = desktop_.TickCount();
  }
  ApplyZoomReset();
  locator_.previousWindow = gameWindow;

  locator_.regionCounter = NextRegion(locator_.regionCounter, locator_.found);
  const PixelArea region = SearchRegion(locator_.regionCounter, width, height, locator_.lastFound);

  // Only what this cycle can read: the region and the reach of the checks and the reader.
  if (!screen_.RefreshWindowSnapshot(gameWindow, CycleCaptureExtent(region, readerReach_))) {
    // No picture was taken: a cycle that found nothing, so that nothing is read or clicked from it.
    ClearAnchor();
    return false;
  }
  // Every way out of the search leaves the tolerance at 0.
  MatchToleranceScope tolerance(kPrimaryAnchorTolerance, 0);
  locator_.leftThird = false;

  int foundId = 0;
  for (int id : kPrimaryAnchors) {
    if (screen_.FindResourceTemplate(gameWindow, id, locator_.lastFound, region.left, region.top, region.right,
                                     region.bottom)) {
      foundId = id;
      break;
    }
  }
  if (foundId && ConfirmPrimary(locator_.lastFound)) {
    if (locator_.lastFound.x < width / 3) locator_.leftThird = true;
  } else {
    foundId = 0;
    tolerance.Set(kFallbackAnchorTolerance);
    for (int id : kFallbackAnchors) {
      if (screen_.FindResourceTemplate(gameWindow, id, locator_.lastFound, region.left, region.top, region.right,
                                       region.bottom)) {
        foundId = id;
        break;
      }
    }
    if (!foundId) {
      ClearAnchor();
      return false;
    }
  }

  anchorX = locator_.lastFound.x;
  anchorY = locator_.lastFound.y;
  anchorTemplateId_ = foundId;
  FillButtonPoints();
  locator_.found = true;
  return true;
}

void GameScreen::ClearAnchor() {
  locator_.found = false;
  anchorX = 0;
  anchorY = 0;
  anchorTemplateId_ = 0;
}

}  // namespace orvix
