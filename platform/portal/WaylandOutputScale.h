// The scale the compositor gives its outputs, as a Wayland client sees it
// (wl_output's scale): what a browser on that output draws its pages with. A
// screen cast's stream cannot tell it where the desktop lays monitors out in
// their own pixels (GNOME's default): there the stream's size is the same in
// pixels and in the compositor's coordinates.
#pragma once
#include <optional>

namespace orvix::portal {

// The scale of the output that shows `pixelWidth` x `pixelHeight` (its
// current mode), or of the only output; nothing without a Wayland display
// ($WAYLAND_DISPLAY) or when the outputs leave it unclear.
std::optional<int> WaylandOutputScale(int pixelWidth, int pixelHeight);

}  // namespace orvix::portal
