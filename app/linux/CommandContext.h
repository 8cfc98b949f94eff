// What a command of `orvix` sees of the world: its two output streams, whether
// the standard output is a terminal, the settings folder, the terminal's own
// window, the desktop it opens and whether the user asked it to stop. main()
// fills it from the process; the tests fill it with the simulated desktop.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/linux/DesktopChoice.h"
#include "app/linux/StatusPrinter.h"
#include "platform/Desktop.h"

namespace orvix::linuxapp {

struct CommandContext {
  CommandContext(std::ostream& output, std::ostream& errors) : out(output), err(errors) {}

  std::ostream& out;
  std::ostream& err;
  bool outIsTerminal = false;
  // When it is: whether it takes escapes, and its width (see StatusPrinter.h).
  TerminalTraits terminal;
  // Where Tessor.ini and the templates folder are ("" when unknown).
  std::string configFolder;
  // The value of $WINDOWID ("" when unset).
  std::string terminalWindowId;
  // The desktop to play on; null with a one-line reason when there is none.
  std::function<std::unique_ptr<Desktop>(std::string& error)> openDesktop;
  // The desktop the command line named (--desktop), for openDesktop.
  std::optional<DesktopKind> desktopNamed;
  // Set by a desktop shared by the user (the portal): whether they have
  // stopped the sharing, which ends its display.
  std::function<bool()> sharingStopped;
  // Set by a desktop that offers a stop key (the portal's global shortcuts):
  // binds it, giving the keys as the desktop names them (empty: none, with
  // a one-line reason in `note` when binding failed); and whether it is held.
  std::function<std::string(std::string& note)> bindStopKey;
  std::function<bool()> stopKeyHeld;
  // Asked while the desktop's permission dialog waits: the one who asked has
  // gone (the window closed), so the asking stops.
  std::function<bool()> openAbandoned;
  // The window (`orvix window`), where the program has one; its exit status.
  std::function<int(CommandContext& context)> runWindow;
  // Ctrl+C, or a request to terminate, has arrived.
  std::function<bool()> interrupted = [] { return false; };

  // An interrupt, or output that can no longer be written (a closed pipe, a
  // full disk): either asks the command to stop.
  bool StopAsked() const { return interrupted() || !out.good(); }
};

}  // namespace orvix::linuxapp
