// The presses that bring a browser from its default zoom to the zoom that
// shows the game at its own size, and how they read to the user.
#pragma once
#include <optional>
#include <string>

#include "browser/ZoomSteps.h"

namespace orvix {

// The keys of a zoom reset as the user presses them: "Ctrl+0", then the
// Ctrl+minus or Ctrl+plus presses ("Ctrl+0, then Ctrl+minus 4 times").
std::string ZoomKeysText(int zoomOutPresses, int zoomInPresses);

// The signed presses after Ctrl+0 (Ctrl+minus positive, Ctrl+plus negative)
// for a browser at `dpi` with the zoom ladder `ladder` (nothing: unknown)
// whose default zoom is `defaultZoom` thousandths; nothing when no zoom fits.
std::optional<int> ZoomPressesAfterReset(BrowserFamily family, int dpi, const std::optional<ZoomLadder>& ladder,
                                         int defaultZoom);

}  // namespace orvix
