// `orvix <command> [options]`: reads the command line and runs the command;
// its result is the program's exit status (2 for a usage error).
#pragma once
#include <string>
#include <vector>

#include "app/linux/CommandContext.h"

namespace orvix::linuxapp {

// `args` are the arguments after the program's name.
int RunOrvix(const std::vector<std::string>& args, CommandContext& context);

}  // namespace orvix::linuxapp
