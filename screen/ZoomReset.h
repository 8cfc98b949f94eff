// Returning a browser window to its default zoom (Ctrl+0): the templates match
// the game only at the scale the browser draws it by default.
#pragma once
#include <cstdint>

#include "platform/Desktop.h"

namespace orvix {

// How long after a window is chosen the reset waits, so the page has settled.
constexpr std::uint32_t kZoomResetDelayMs = 3000;

// Internet Explorer, Chrome-based, Firefox, or the Edge application frame that
// holds a window titled "Microsoft Edge".
bool IsBrowserWindow(Desktop& desktop, WindowId window);

// Ctrl down, 0 down, 0 up, Ctrl up: four separate input calls.
void SendZoomResetKeys(Desktop& desktop);

}  // namespace orvix
