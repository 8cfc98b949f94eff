// Returning a browser window to its default zoom (Ctrl+0) and, on a scaled
// display, on to the zoom that undoes the scale (Ctrl+minus, see ZoomSteps.h):
// the templates match the game only at its own size.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Desktop.h"
#include "browser/ZoomPresses.h"
#include "browser/ZoomSteps.h"

namespace orvix {

// How long after a window is chosen the reset waits, so the page has settled.
constexpr std::uint32_t kZoomResetDelayMs = 3000;

// What the last zoom reset found and sent.
struct ZoomResetOutcome {
  WindowId window = 0;  // 0: no reset has fallen due yet
  BrowserFamily family = BrowserFamily::None;
  int dpi = kDefaultDpi;  // the browser's scale: its monitor's, or its own (BrowserScale.h)
  std::string scaleSetBy;  // the browser's own scale setting; empty for the monitor's
  int zoomOutPresses = 0;  // Ctrl+minus presses sent after Ctrl+0
  int zoomInPresses = 0;   // Ctrl+plus presses sent after Ctrl+0 (from a default zoom below the fit)
  int defaultZoom = 1000;  // where Ctrl+0 leaves the page, in thousandths: the profile's default zoom
  bool defaultZoomKnown = true;  // false: the profile stores a default zoom that could not be read
  bool exactStep = true;   // false: no zoom step shows the game at its own size
  bool stepsKnown = true;  // false: a Firefox whose zoom steps could not be told
  bool keysSent = true;    // false: a key of Ctrl+0 or Ctrl+minus could not be sent
  // True on a desktop that cannot tell which window has the keyboard: nothing
  // was sent, and the presses above are the ones the user is asked to make.
  bool keysForUser = false;
};

// The browser kind by window class: Internet Explorer, Chrome-based, Firefox,
// or the Edge application frame that holds a window titled "Microsoft Edge".
BrowserFamily BrowserFamilyOf(Desktop& desktop, WindowId window);

// The zoom ladder of the browser behind the window: Chromium's, or what the
// program and profile of a Firefox tell (nothing when they tell nothing).
std::optional<ZoomLadder> ZoomLadderOf(Desktop& desktop, WindowId window, BrowserFamily family);
// Its steps below 100 %.
std::optional<ZoomStepList> ZoomStepsOf(Desktop& desktop, WindowId window, BrowserFamily family);

// Ctrl down, 0 down, 0 up, Ctrl up: four separate input calls. False when
// one of them could not be sent (Control is let go in any case).
bool SendZoomResetKeys(Desktop& desktop);
// Ctrl down, minus down, minus up, Ctrl up: one step down the browser's zooms.
bool SendZoomOutKeys(Desktop& desktop);
// Ctrl down, = down, = up, Ctrl up: one step up.
bool SendZoomInKeys(Desktop& desktop);

// The profile's default zoom behind the window, in thousandths (1000 when
// unset); nothing when it is stored but could not be read.
std::optional<int> DefaultZoomOf(Desktop& desktop, WindowId window, BrowserFamily family);

}  // namespace orvix
