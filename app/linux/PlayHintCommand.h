// orvix play-hint: finds the game and makes one press through the play
// controller's Play Hint: the game's window to the front, half a second's
// pause, one reading, the first press of the presses it needs. Prints the
// state read and the press made. Exit status 1 when the game was not found or
// nothing was pressed.
#pragma once
#include "app/linux/CommandContext.h"
#include "app/linux/CommandLine.h"

namespace orvix::linuxapp {

int RunPlayHintCommand(CommandContext& context, const CommandLine& line);

}  // namespace orvix::linuxapp
