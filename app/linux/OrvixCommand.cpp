#include "app/linux/OrvixCommand.h"

#include "app/linux/AutoPlayCommand.h"
#include "app/linux/CommandLine.h"
#include "app/linux/HintCommand.h"
#include "app/linux/PlayHintCommand.h"
#include "app/linux/ScanCommand.h"
#include "orvix_version.h"

namespace orvix::linuxapp {

namespace {
constexpr int kUsageError = 2;
}  // namespace

namespace {
int RunCommand(const CommandLine& line, CommandContext& context) {
  switch (line.command) {
    case Command::Scan: return RunScanCommand(context, line.scan);
    case Command::Hint: return RunHintCommand(context, line);
    case Command::PlayHint: return RunPlayHintCommand(context, line);
    case Command::AutoPlay: return RunAutoPlayCommand(context, line);
    case Command::Window:
      if (context.runWindow) return context.runWindow(context);
      context.err << "orvix window: this build has no window\n";
      return 1;
    case Command::None: break;
  }
  return kUsageError;
}
}  // namespace

int RunOrvix(const std::vector<std::string>& args, CommandContext& context) {
  const CommandLine line = ParseCommandLine(args);
  const std::string who = line.command == Command::None ? "orvix" : std::string("orvix ") + CommandName(line.command);
  if (!line.error.empty()) {
    context.err << who << ": " << line.error << "\nTry '" << who << " --help'.\n";
    return kUsageError;
  }
  context.desktopNamed = line.desktop;
  int status = 0;
  if (line.version)
    context.out << "orvix " << ORVIX_VERSION_FULL << '\n';
  else if (line.help)
    context.out << (line.command == Command::None ? OrvixUsage() : CommandUsage(line.command));
  else
    status = RunCommand(line, context);
  // What was written but not delivered is a failure, whatever the command made of it.
  context.out.flush();
  if (!context.out.good()) {
    context.err << who << ": the output could not be written\n";
    return status == 0 ? 1 : status;
  }
  return status;
}

}  // namespace orvix::linuxapp
