// Ctrl+C (SIGINT) and SIGTERM ask the running command to stop: they set a flag
// that its loops look at, so that it ends as its own stop would and prints its
// summary. A second signal of the same kind ends the program at once.
#pragma once

namespace orvix::linuxapp {

void CatchInterrupts();
bool InterruptArrived();

}  // namespace orvix::linuxapp
