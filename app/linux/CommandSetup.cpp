#include "app/linux/CommandSetup.h"

#include "app/linux/SettingsLocation.h"
#include "app/linux/TerminalWindow.h"
#include "scan/ScanRun.h"

namespace orvix::linuxapp {

bool CommandSetup::Open(CommandContext& context, bool loadOptions) {
  // First the desktop: without one nothing else is worth doing, not even the settings file.
  std::string error;
  if (context.openDesktop) desktop_ = context.openDesktop(error);
  if (!desktop_) {
    context.err << prefix_ << (error.empty() ? "no desktop to play on" : error) << '\n';
    return false;
  }
  if (loadOptions) {
    const SettingsFile settings = PrepareSettingsFile(context.configFolder);
    if (!settings.problem.empty()) context.err << prefix_ << settings.problem << "; the default options are used\n";
    if (settings.created) context.err << prefix_ << "made " << settings.path << " with the default options\n";
    LoadOptions(settings);
  }
  templates_ = std::make_unique<UserTemplates>(builtIn_, TemplatesFolder(context.configFolder));
  for (const std::string& line : scan::RefusalLines(*templates_)) context.err << prefix_ << line << '\n';

  terminalWindow_ = TerminalWindow(*desktop_, context.terminalWindowId);
  return true;
}

}  // namespace orvix::linuxapp
