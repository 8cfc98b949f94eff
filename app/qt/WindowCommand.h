// `orvix window`: the program's window on the desktop the command would play on.
#pragma once
#include "app/linux/CommandContext.h"

namespace orvix::qtapp {

// Runs the window until it is closed; 0 then, 1 when it could not be shown.
int RunWindow(linuxapp::CommandContext& context);

}  // namespace orvix::qtapp
