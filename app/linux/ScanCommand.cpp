#include "app/linux/ScanCommand.h"

#include "app/linux/CommandSetup.h"
#include "screen/GameScreen.h"
#include "scan/ScanRun.h"

namespace orvix::linuxapp {

int RunScanCommand(CommandContext& context, const scan::ScanOptions& options) {
  CommandSetup setup("scan");
  if (!setup.Open(context, /*loadOptions=*/false)) return 1;
  GameScreen game(setup.GetDesktop(), setup.Templates());
  game.SetOwnMainWindow(setup.TerminalWindowId());
  const scan::ScanOutcome outcome = scan::RunScan(game, setup.GetDesktop(), setup.Templates(), options);
  context.out << outcome.json << '\n';
  context.out.flush();
  // What a person reads goes to the error stream: the standard output stays one JSON object.
  for (const std::string& line : outcome.lines) context.err << setup.Prefix() << line << '\n';
  return outcome.exitStatus;
}

}  // namespace orvix::linuxapp
