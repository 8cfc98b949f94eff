#include "screen/ZoomReset.h"

#include <string>
#include <vector>

#include "screen/BrowserScale.h"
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
  if (className.find("IEFrame") != std::string::npos) return BrowserFamily::InternetExplorer;
  if (className.find("Chrome_WidgetWin_1") != std::string::npos) return BrowserFamily::Chromium;
  if (className.find("MozillaWindowClass") != std::string::npos) return BrowserFamily::Firefox;
  if (className.find("ApplicationFrameWindow") != std::string::npos &&
      FindDescendantByTitle(desktop, window, {"Microsoft Edge"}, {}, false) != 0)
    return BrowserFamily::EdgeFrame;
  return BrowserFamily::None;
}

std::optional<ZoomStepList> ZoomStepsOf(Desktop& desktop, WindowId window, BrowserFamily family) {
  if (family == BrowserFamily::Chromium) return ChromiumZoomSteps();
  if (family != BrowserFamily::Firefox) return std::nullopt;
  return FirefoxZoomSteps(desktop.WindowProgramVersion(window),
                          desktop.WindowBrowserPreference(window, "toolkit.zoomManager.zoomValues"));
}

// Once per newly chosen window, when it has been chosen long enough and is in
// front (the keys go to the foreground window); a window that is no browser is
// dropped without keys.
void GameScreen::ApplyZoomReset() {
  if (!locator_.zoomResetPending || desktop_.ForegroundWindow() != gameWindow) return;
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
    const std::optional<ZoomStepList> steps = ZoomStepsOf(desktop_, gameWindow, outcome.family);
    outcome.stepsKnown = steps.has_value();
    const std::optional<int> presses = ZoomOutPresses(outcome.family, outcome.dpi, steps);
    outcome.exactStep = presses.has_value();
    outcome.zoomOutPresses = presses.value_or(0);
    // Counted as sent only what went out: a press that could not be sent ends them.
    const int wanted = outcome.zoomOutPresses;
    outcome.zoomOutPresses = 0;
    outcome.keysSent = SendZoomResetKeys(desktop_);
    while (outcome.keysSent && outcome.zoomOutPresses < wanted) {
      outcome.keysSent = SendZoomOutKeys(desktop_);
      if (outcome.keysSent) ++outcome.zoomOutPresses;
    }
  }
  locator_.zoomReset = outcome;
}

bool SendZoomResetKeys(Desktop& desktop) { return SendCtrlKey(desktop, kVk0); }

bool SendZoomOutKeys(Desktop& desktop) { return SendCtrlKey(desktop, kVkOemMinus); }

}  // namespace orvix
