// The compositor's outputs as a Wayland client sees them: each one's mode,
// turn and scale (wl_output), and its logical place and size (xdg-output)
// where the compositor offers it. Asked anew on each call, in one short
// connection to $WAYLAND_DISPLAY.
#pragma once
#include <vector>

#include "platform/portal/StreamOutput.h"

namespace orvix::portal {

// Empty without a Wayland display or when it does not answer.
std::vector<OutputInfo> ReadWaylandOutputs();

}  // namespace orvix::portal
