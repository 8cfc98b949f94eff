// The options command (menu 32771, tray 32791): the options dialog, and on OK
// the settings file put into force with the topmost state it asks for.
#pragma once
#include <optional>

#include "settings/SaveSettings.h"

namespace orvix {

// What the command needs of the window that runs it.
class OptionsCommandView {
 public:
  virtual ~OptionsCommandView() = default;
  // Runs the options dialog; true when it ended with OK. `unsaved` holds the
  // dialog's choice when OK could not write the settings file.
  virtual bool RunOptionsDialog(std::optional<OptionsDialogControls>& unsaved) = 0;
  // The settings file into the option values.
  virtual void LoadSettings() = 0;
  // Always on top, or not, without moving or sizing.
  virtual void ApplyTopmost(bool alwaysOnTop) = 0;
};

void RunOptionsCommand(OptionsCommandView& view);

}  // namespace orvix
