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

int RunOrvix(const std::vector<std::string>& args, CommandContext& context) {
  const CommandLine line = ParseCommandLine(args);
  const std::string who = line.command == Command::None ? "orvix" : std::string("orvix ") + CommandName(line.command);
  if (!line.error.empty()) {
    context.err << who << ": " << line.error << "\nTry '" << who << " --help'.\n";
    return kUsageError;
  }
  if (line.version) {
    context.out << "orvix " << ORVIX_VERSION_FULL << '\n';
    return 0;
  }
  if (line.help) {
    context.out << (line.command == Command::None ? OrvixUsage() : CommandUsage(line.command));
    return 0;
  }
  switch (line.command) {
    case Command::Scan: return RunScanCommand(context, line.scan);
    case Command::Hint: return RunHintCommand(context, line);
    case Command::PlayHint: return RunPlayHintCommand(context, line);
    case Command::AutoPlay: return RunAutoPlayCommand(context, line);
    case Command::None: break;
  }
  return kUsageError;
}

}  // namespace orvix::linuxapp
