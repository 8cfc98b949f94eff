#include "app/linux/PlayHintCommand.h"

#include "app/linux/CommandSetup.h"
#include "app/linux/PlaySession.h"
#include "app/linux/PressNames.h"
#include "app/linux/StatusPrinter.h"

namespace orvix::linuxapp {

int RunPlayHintCommand(CommandContext& context, const CommandLine& line) {
  CommandSetup setup("play-hint");
  if (!setup.Open(context, /*loadOptions=*/true)) return 1;
  PlaySession session(setup.GetDesktop(), setup.Templates(), setup.TerminalWindowId());
  if (!LocateOrSayWhy(session, context, setup.Prefix(), line.waitSeconds)) return 1;
  const std::size_t pressesBefore = session.desktop.Presses().size();
  session.controller.OnPlayHint();
  context.out << "State: " << DescribeState(session.window.State()) << '\n';
  if (session.desktop.Presses().size() == pressesBefore) {
    context.out << "Pressed: nothing (the game takes no press now)\n";
    return 1;
  }
  const Point at = session.desktop.Presses()[pressesBefore];
  const int button = ButtonAtScreenPoint(session.game, at);
  if (button >= 0)
    context.out << "Pressed: " << DescribePress(session.game, button) << '\n';
  else
    context.out << "Pressed: a click at (" << at.x << ", " << at.y << ") on the screen\n";
  return 0;
}

}  // namespace orvix::linuxapp
