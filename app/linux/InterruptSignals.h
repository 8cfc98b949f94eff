// Ctrl+C (SIGINT), SIGTERM and SIGHUP (the terminal closed) ask the running
// command to stop: they set a flag that its loops look at, so that it ends as
// its own stop would and prints its summary. A second such signal ends the
// program at once; the desktop holds these signals back while it has a key
// or button down, so even that never leaves one pressed. SIGPIPE is ignored:
// a closed output shows as a write error, which asks to stop too.
#pragma once

namespace orvix::linuxapp {

void CatchInterrupts();
bool InterruptArrived();

}  // namespace orvix::linuxapp
