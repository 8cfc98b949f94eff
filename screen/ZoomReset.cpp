#include "screen/ZoomReset.h"

#include <string>
#include <vector>

#include "play/GameScreen.h"

namespace orvix {

namespace {
constexpr std::size_t kClassBuffer = 100;
}

bool IsBrowserWindow(Desktop& desktop, WindowId window) {
  const std::string className = desktop.WindowClass(window, kClassBuffer);
  for (const char* browser : {"IEFrame", "Chrome_WidgetWin_1", "MozillaWindowClass"})
    if (className.find(browser) != std::string::npos) return true;
  if (className.find("ApplicationFrameWindow") == std::string::npos) return false;
  return FindDescendantByTitle(desktop, window, {"Microsoft Edge"}, {}, false) != 0;
}

// Once per newly chosen window, when it has been chosen long enough and is in
// front (the keys go to the foreground window); a window that is no browser is
// dropped without keys.
void GameScreen::ApplyZoomReset() {
  if (!locator_.zoomResetPending || desktop_.ForegroundWindow() != gameWindow) return;
  // Unsigned difference: correct across the wrap of the 32-bit tick count.
  if (desktop_.TickCount() - locator_.zoomResetTime < kZoomResetDelayMs) return;
  locator_.zoomResetPending = false;
  if (IsBrowserWindow(desktop_, gameWindow)) SendZoomResetKeys(desktop_);
}

void SendZoomResetKeys(Desktop& desktop) {
  auto key = [&](int virtualKey, std::uint32_t flags) {
    KeyInput input;
    input.virtualKey = static_cast<std::uint16_t>(virtualKey);
    input.flags = flags;
    desktop.SendKeyInput(input);
  };
  key(kVkControl, 0);
  key(kVk0, 0);
  key(kVk0, kKeyUp);
  key(kVkControl, kKeyUp);
}

}  // namespace orvix
