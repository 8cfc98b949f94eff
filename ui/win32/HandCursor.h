// The hand pointer of the picture buttons.
#pragma once
#include <windows.h>

namespace orvix {

// A hand cursor: cursor 106 of the Windows help program, read from its file as
// a resource only (none of its code is loaded or run), or else the system's
// IDC_HAND. `owned` says whether the caller must DestroyCursor it (the system's
// shared cursor must not be destroyed). Null only when neither exists.
HCURSOR LoadHandCursor(bool& owned);

}  // namespace orvix
