// orvix autoplay: finds the game, starts AutoPlay as its button does and lets
// the play controller play on the front end's timers until something stops
// it: Ctrl+C (the context's interrupted flag), the controller's own rules (the
// mouse button held down for three seconds, the game's window gone, the play
// time over, play again off) or --minutes. A stop asked from outside acts as
// the AutoPlay button does, from the message pump, so it also ends a click
// sequence between two presses. Shows a status line (or event lines) while
// it plays and a summary at the end. Exit status 0 when at least one spin or
// press was played, 1 otherwise.
#pragma once
#include "app/linux/CommandContext.h"
#include "app/linux/CommandLine.h"

namespace orvix::linuxapp {

int RunAutoPlayCommand(CommandContext& context, const CommandLine& line);

}  // namespace orvix::linuxapp
