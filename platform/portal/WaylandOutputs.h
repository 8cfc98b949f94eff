// The compositor's outputs as a Wayland client sees them: each one's mode,
// turn and scale (wl_output), and its logical place and size (xdg-output)
// where the compositor offers it. Asked anew on each call, in one short
// connection to $WAYLAND_DISPLAY.
#pragma once
#include <vector>

#include "platform/portal/StreamOutput.h"

namespace orvix::portal {

struct WaylandOutputs {
  std::vector<OutputInfo> outputs;
  // Whether the compositor offers programs a fractional scale
  // (wp_fractional_scale_manager_v1). Without it a program on a monitor at
  // 150 % draws at 200 % and the compositor shrinks its pictures.
  bool fractionalScaleOffered = false;
};

// No outputs without a Wayland display or when it does not answer.
WaylandOutputs ReadWaylandOutputs();

}  // namespace orvix::portal
