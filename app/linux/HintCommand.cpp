#include "app/linux/HintCommand.h"

#include "app/linux/CommandSetup.h"
#include "app/linux/PlaySession.h"
#include "app/linux/PressNames.h"

namespace orvix::linuxapp {

int RunHintCommand(CommandContext& context, const CommandLine& line) {
  CommandSetup setup("hint");
  if (!setup.Open(context, /*loadOptions=*/true)) return 1;
  PlaySession session(setup.GetDesktop(), setup.Templates(), setup.TerminalWindowId());
  if (!LocateOrSayWhy(session, context, setup.Prefix(), line.waitSeconds)) return 1;
  const int marksBefore = session.window.Marks();
  session.controller.OnShowHint();
  const std::string& state = session.window.State();
  // Show Hint reads afresh: the game may have gone since it was found.
  if (session.window.Marks() == marksBefore || !session.game.IsLocated()) {
    context.err << setup.Prefix() << "the game was not found\n";
    return 1;
  }
  const PressList& presses = session.window.MarkedPresses();
  context.out << "State: " << state << '\n';
  if (presses.empty()) {
    context.out << "Next press: none (the game takes no press now)\n";
  } else {
    context.out << "Next press: " << DescribePress(session.game, presses.front()) << '\n';
    context.out << "Presses: " << PressListText(presses) << '\n';
  }
  return 0;
}

}  // namespace orvix::linuxapp
