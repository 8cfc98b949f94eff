// The terminal's own window, which the game search must never take for the
// game (as orvix-scan.exe leaves out its console window). Terminals name their
// window in $WINDOWID; the top-level window that is or holds that window is
// the one left out.
#pragma once
#include <string>

#include "platform/Desktop.h"

namespace orvix::linuxapp {

// The top-level window for the text of $WINDOWID (decimal, or hexadecimal
// with 0x); 0 when the text is empty or names no window of the desktop.
WindowId TerminalWindow(Desktop& desktop, const std::string& windowIdText);

}  // namespace orvix::linuxapp
