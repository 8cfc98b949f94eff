// Which browser zoom shows the game at its own size on a scaled display.
//
// A browser draws a page at the monitor's scale (its DPI / 96) times the page
// zoom, laid out afresh at that size. The templates match only where that
// product draws the game 1:1, which the browser's own zoom steps reach for
// some scales: counted in Ctrl+minus presses after Ctrl+0 has brought the
// zoom to 100 %. Whether a zoom draws 1:1 at a scale is worked out with each
// browser's own rounding; the step lists are the browsers' own.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "browser/BrowserFamily.h"

namespace orvix {

// A browser's zoom steps below 100 %, in thousandths, largest first: what
// Ctrl+minus goes through after Ctrl+0.
using ZoomStepList = std::vector<int>;

// Chromium's steps (90, 80, 75, 2/3, 50, 1/3, 25 %), the same on every system.
const ZoomStepList& ChromiumZoomSteps();
// Firefox's tenths (90 % down to 20 %), its default from version 153 on.
const ZoomStepList& FirefoxTenthsZoomSteps();
// Firefox's earlier steps (90, 80, 67, 50, 30 %).
const ZoomStepList& FirefoxClassicZoomSteps();

// The steps of a Firefox, from its version ("153.9.0") and its
// toolkit.zoomManager.zoomValues preference (empty when unset): a set
// preference is the list (nothing when it cannot be read); else the
// version's default list. Nothing when neither tells.
std::optional<ZoomStepList> FirefoxZoomSteps(const std::string& version, const std::string& zoomValuesPreference);

// The values below 1 of a zoomValues preference (".3,.5,.67,...,1,1.1,..."),
// as a ZoomStepList; nothing for text that is not such a list.
std::optional<ZoomStepList> ParseZoomValues(const std::string& text);

// A browser's whole zoom ladder in thousandths, ascending, 1000 among them:
// what Ctrl+plus and Ctrl+minus step through.
using ZoomLadder = std::vector<int>;
// Chromium's preset zooms, 25 % to 500 %.
const ZoomLadder& ChromiumZoomLadder();
// Firefox's default toolkit.zoomManager.zoomValues, from 153 on and before.
const ZoomLadder& FirefoxTenthsZoomLadder();
const ZoomLadder& FirefoxClassicZoomLadder();
// The steps below 100 % of a ladder, largest first.
ZoomStepList StepsBelowOne(const ZoomLadder& ladder);
// The ladder of a Firefox, told as FirefoxZoomSteps tells its steps.
std::optional<ZoomLadder> FirefoxZoomLadder(const std::string& version, const std::string& zoomValuesPreference);
// Every value of a zoomValues preference; nothing for text that is not such a list.
std::optional<ZoomLadder> ParseZoomLadder(const std::string& text);

// Presses from `defaultPermille`, where Ctrl+0 leaves the page (the
// browser's default zoom), to the nearest zoom of the ladder that draws the
// game 1:1 at `dpi`: positive for Ctrl+minus, negative for Ctrl+plus;
// nothing when no zoom of the ladder does. Firefox first snaps a zoom off
// its ladder to the nearest one; Chromium steps to the next preset beyond it.
std::optional<int> ZoomPressesFrom(BrowserFamily family, int dpi, const ZoomLadder& ladder, int defaultPermille);

// The display scale in whole percent (120 dpi is 125 %).
int ScalePercentOfDpi(int dpi);

// Ctrl+minus presses after Ctrl+0 for the family on a monitor of `dpi`,
// going through `steps`: 0 at 96 dpi, else the fewest that draw the game
// 1:1 at that dpi, nothing when no step of the list does. Unknown steps (a Firefox that could not be read) get
// only presses that reach the same zoom in every list that family has had,
// so that a wrong guess never leaves the page at a zoom no list meant.
std::optional<int> ZoomOutPresses(BrowserFamily family, int dpi, const std::optional<ZoomStepList>& steps);
// The same with the family's usual steps: Chromium's; unknown for Firefox.
std::optional<int> ZoomOutPresses(BrowserFamily family, int dpi);

// What the user can do when no zoom step fits (empty when one does).
// `scaleSetBy` names the browser's own scale setting when the user has set
// one (BrowserScale.h): then that setting is what to change.
std::string ZoomAdvice(BrowserFamily family, int dpi, const std::optional<ZoomStepList>& steps,
                       const std::string& scaleSetBy = {});
std::string ZoomAdvice(BrowserFamily family, int dpi);

}  // namespace orvix
