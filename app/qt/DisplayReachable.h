// Whether the window's display answers: Qt ends the program with an abort
// when it cannot reach it, so it is asked first and the user gets one line.
#pragma once
#include <string>

namespace orvix::qtapp {

// The Wayland display ($WAYLAND_DISPLAY) or the X display ($DISPLAY);
// false with the reason when it cannot be reached.
bool DisplayReachable(bool wayland, std::string& why);

}  // namespace orvix::qtapp
