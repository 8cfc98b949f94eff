// Where a keysym is pressed: its key, and the modifier keys to hold around it
// for its shift level (see KeyboardLayout.h). Free of Xlib's headers, so that
// X11Desktop.h can hold one.
#pragma once
#include <vector>

namespace orvix::x11 {

struct KeyPlace {
  unsigned keycode = 0;
  std::vector<unsigned> modifierKeys;  // key codes to hold, in order, while the key is pressed
};

}  // namespace orvix::x11
