// The Windows virtual-key codes the core speaks, as X keysyms.
#pragma once
#include <X11/X.h>

#include <array>

namespace orvix::x11 {

// The keysyms of one virtual key: the first is the key pressed for it, every
// one counts when asking whether the key is down (Control is either Control key).
struct KeysymsOfKey {
  std::array<KeySym, 2> keysyms{NoSymbol, NoSymbol};
};

// NoSymbol (in both) for a virtual key without an X key, and for the mouse buttons.
KeysymsOfKey KeysymsOfVirtualKey(int virtualKey);

// The pointer button mask (Button1Mask, ...) a mouse-button virtual key stands for; 0 for other keys.
unsigned ButtonMaskOfVirtualKey(int virtualKey);

}  // namespace orvix::x11
