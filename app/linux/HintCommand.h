// orvix hint: finds the game and reads it once as Show Hint does; prints the
// state string read and the next press (its button, its point in the game
// window and on the screen) and the whole press list. Exit status 1 when the
// game was not found.
#pragma once
#include "app/linux/CommandContext.h"
#include "app/linux/CommandLine.h"

namespace orvix::linuxapp {

int RunHintCommand(CommandContext& context, const CommandLine& line);

}  // namespace orvix::linuxapp
