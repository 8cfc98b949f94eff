// orvix: the Linux front end of the program, one command per job.
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/linux/CommandContext.h"
#include "app/linux/InterruptSignals.h"
#include "app/linux/OpenDesktop.h"
#include "app/linux/OrvixCommand.h"
#include "app/linux/SettingsLocation.h"
#include "app/qt/WindowCommand.h"

int main(int argc, char** argv) {
  using namespace orvix::linuxapp;
  CatchInterrupts();
  const char* windowId = std::getenv("WINDOWID");
  CommandContext context{std::cout, std::cerr};
  context.outIsTerminal = isatty(STDOUT_FILENO) == 1;
  const char* term = std::getenv("TERM");
  context.terminal.escapes = term && *term && std::string(term) != "dumb";
  context.terminal.columns = [] {
    winsize size = {};
    return ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 ? static_cast<int>(size.ws_col) : 0;
  };
  context.configFolder = ConfigFolderFromEnvironment();
  context.terminalWindowId = windowId ? windowId : "";
  context.openDesktop = [&context](std::string& error) {
    const DesktopKind kind =
        ChooseDesktop(context.desktopNamed, std::getenv("XDG_SESSION_TYPE"), std::getenv("WAYLAND_DISPLAY"));
    return OpenDesktop(kind, context, error);
  };
  context.interrupted = [] { return InterruptArrived(); };
  context.runWindow = [](CommandContext& c) { return orvix::qtapp::RunWindow(c); };
  try {
    return RunOrvix(std::vector<std::string>(argv + 1, argv + argc), context);
  } catch (const std::exception& e) {
    // Unwound: the desktop has released whatever it held.
    std::cerr << "orvix: " << e.what() << '\n';
    return 1;
  }
}
