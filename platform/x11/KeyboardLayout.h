// Where a keysym sits on the keyboard as the user's layout has it (XKB): the
// key, and the modifier keys that choose its shift level in the active group
// (Shift for "0" on a French keyboard, whose unshifted level is "agrave").
// A keysym that no key makes can be bound for a press to a spare key code,
// one the keyboard leaves without any keysym, and unbound again after it.
#pragma once
#include <X11/Xlib.h>

#include <optional>

#include "platform/x11/KeyPlace.h"

namespace orvix::x11 {

// The key with the keysym at the lowest shift level it is reachable at (one
// that needs Caps Lock is not: pressing that would toggle it); nothing when
// no key makes it.
std::optional<KeyPlace> PlaceOfKeysym(Display* display, KeySym keysym);

// Binds the keysym to a spare key code and returns it; 0 when no key code is spare.
unsigned BindSpareKeycode(Display* display, KeySym keysym);
// Gives the key code back its empty mapping.
void UnbindKeycode(Display* display, unsigned keycode);

}  // namespace orvix::x11
