#include "ui/OptionsCommand.h"

#include "settings/LoadSettings.h"
#include "settings/OptionValues.h"

namespace orvix {

void RunOptionsCommand(OptionsCommandView& view) {
  std::optional<OptionsDialogControls> unsaved;
  if (!view.RunOptionsDialog(unsaved)) return;
  // The file is the way options take effect; a choice it could not take holds
  // in memory instead, as the dialog told the user.
  if (unsaved) HoldUnsavedOptions(*unsaved);
  else view.LoadSettings();
  view.ApplyTopmost(Options().AlwaysOnTop);
}

}  // namespace orvix
