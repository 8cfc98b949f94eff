// orvix: the Linux front end of the program, one command per job.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/linux/CommandContext.h"
#include "app/linux/InterruptSignals.h"
#include "app/linux/OpenDesktop.h"
#include "app/linux/OrvixCommand.h"
#include "app/linux/SettingsLocation.h"

int main(int argc, char** argv) {
  using namespace orvix::linuxapp;
  CatchInterrupts();
  const char* windowId = std::getenv("WINDOWID");
  CommandContext context{std::cout, std::cerr};
  context.outIsTerminal = isatty(STDOUT_FILENO) == 1;
  context.configFolder = ConfigFolderFromEnvironment();
  context.terminalWindowId = windowId ? windowId : "";
  context.openDesktop = [](std::string& error) { return OpenDesktop(error); };
  context.interrupted = [] { return InterruptArrived(); };
  return RunOrvix(std::vector<std::string>(argv + 1, argv + argc), context);
}
