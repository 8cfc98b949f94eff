#include "screen/ZoomReset.h"

#include <cmath>
#include <string>
#include <vector>

#include "browser/BrowserClasses.h"
#include "browser/BrowserScale.h"
#include "screen/GameScreen.h"
#include "screen/WindowHelpers.h"

namespace orvix {

namespace {

constexpr std::size_t kClassBuffer = 100;

bool SendCtrlKey(Desktop& desktop, int virtualKey) {
  auto key = [&](int vk, std::uint32_t flags) {
    KeyInput input;
    input.virtualKey = static_cast<std::uint16_t>(vk);
    input.flags = flags;
    return desktop.SendKeyInput(input);
  };
  if (!key(kVkControl, 0)) return false;
  bool sent = key(virtualKey, 0);
  if (sent) sent = key(virtualKey, kKeyUp);
  return key(kVkControl, kKeyUp) && sent;
}

}  // namespace

BrowserFamily BrowserFamilyOf(Desktop& desktop, WindowId window) {
  const std::string className = desktop.WindowClass(window, kClassBuffer);
  if (const BrowserFamily family = BrowserFamilyOfClass(className); family != BrowserFamily::None) return family;
  if (className.find(kAppFrameWindowClass) != std::string::npos &&
      FindDescendantByTitle(desktop, window, {"Microsoft Edge"}, {}, false) != 0)
    return BrowserFamily::EdgeFrame;
  return BrowserFamily::None;
}

std::optional<ZoomLadder> ZoomLadderOf(Desktop& desktop, WindowId window, BrowserFamily family) {
  if (family == BrowserFamily::Chromium) return ChromiumZoomLadder();
  if (family != BrowserFamily::Firefox) return std::nullopt;
  return FirefoxZoomLadder(desktop.WindowProgramVersion(window),
                           desktop.WindowBrowserPreference(window, "toolkit.zoomManager.zoomValues"));
}

std::optional<ZoomStepList> ZoomStepsOf(Desktop& desktop, WindowId window, BrowserFamily family) {
  const std::optional<ZoomLadder> ladder = ZoomLadderOf(desktop, window, family);
  if (!ladder) return std::nullopt;
  return StepsBelowOne(*ladder);
}

// Once per newly chosen window, when it has been chosen long enough and is in
// front (the keys go to the foreground window); a window that is no browser is
// dropped without keys. A desktop without windows gets the keys worked out
// for the user to press.
void GameScreen::ApplyZoomReset() {
  if (!locator_.zoomResetPending) return;
  if (desktop_.ListsWindows() && desktop_.ForegroundWindow() != gameWindow) return;
  // Unsigned difference: correct across the wrap of the 32-bit tick count.
  if (desktop_.TickCount() - locator_.zoomResetTime < kZoomResetDelayMs) return;
  locator_.zoomResetPending = false;
  ZoomResetOutcome outcome;
  outcome.window = gameWindow;
  outcome.family = BrowserFamilyOf(desktop_, gameWindow);
  if (outcome.family != BrowserFamily::None) {
    const BrowserScale scale = BrowserScaleOf(desktop_, gameWindow, outcome.family);
    outcome.dpi = scale.dpi;
    outcome.scaleSetBy = scale.setBy;
    const std::optional<ZoomLadder> ladder = ZoomLadderOf(desktop_, gameWindow, outcome.family);
    outcome.stepsKnown = ladder.has_value();
    const std::optional<int> defaultZoom = DefaultZoomOf(desktop_, gameWindow, outcome.family);
    outcome.defaultZoomKnown = defaultZoom.has_value();
    outcome.defaultZoom = defaultZoom.value_or(1000);
    // A default zoom that could not be read leaves nothing to count from: Ctrl+0 alone.
    const std::optional<int> presses =
        defaultZoom ? ZoomPressesAfterReset(outcome.family, outcome.dpi, ladder, *defaultZoom) : std::nullopt;
    outcome.exactStep = presses.has_value();
    // Counted as sent only what went out: a press that could not be sent ends them.
    const int wantedOut = presses.value_or(0) > 0 ? *presses : 0;
    const int wantedIn = presses.value_or(0) < 0 ? -*presses : 0;
    if (!desktop_.ListsWindows()) {
      // Keys sent blind could land in any window: the user presses them.
      outcome.keysForUser = true;
      outcome.zoomOutPresses = wantedOut;
      outcome.zoomInPresses = wantedIn;
      locator_.zoomReset = outcome;
      return;
    }
    outcome.keysSent = SendZoomResetKeys(desktop_);
    while (outcome.keysSent && outcome.zoomOutPresses < wantedOut) {
      outcome.keysSent = SendZoomOutKeys(desktop_);
      if (outcome.keysSent) ++outcome.zoomOutPresses;
    }
    while (outcome.keysSent && outcome.zoomInPresses < wantedIn) {
      outcome.keysSent = SendZoomInKeys(desktop_);
      if (outcome.keysSent) ++outcome.zoomInPresses;
    }
  }
  locator_.zoomReset = outcome;
}

bool SendZoomResetKeys(Desktop& desktop) { return SendCtrlKey(desktop, kVk0); }

bool SendZoomOutKeys(Desktop& desktop) { return SendCtrlKey(desktop, kVkOemMinus); }

bool SendZoomInKeys(Desktop& desktop) { return SendCtrlKey(desktop, kVkOemPlus); }

std::optional<int> DefaultZoomOf(Desktop& desktop, WindowId window, BrowserFamily family) {
  if (family != BrowserFamily::Chromium && family != BrowserFamily::Firefox) return 1000;
  const StoredDefaultZoom stored = desktop.WindowBrowserDefaultZoom(
      window, family == BrowserFamily::Firefox ? BrowserEngine::Firefox : BrowserEngine::Chromium);
  if (stored.kind == StoredDefaultZoom::Kind::Unknown) return std::nullopt;
  if (stored.kind == StoredDefaultZoom::Kind::Unset) return 1000;
  return static_cast<int>(std::lround(stored.factor * 1000));
}

}  // namespace orvix
