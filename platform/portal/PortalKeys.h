// The keys the core presses, as the portal takes them: X keysyms, which the
// compositor turns into whatever key of the user's layout makes them.
#pragma once

namespace orvix::portal {

// The keysym for one of the core's virtual keys (Control, the digits, the
// zoom keys); 0 for a key the core never presses.
int KeysymOfVirtualKey(int virtualKey);

}  // namespace orvix::portal
