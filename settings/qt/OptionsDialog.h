// The options dialog on Linux: the controls of the Windows dialog (template
// 130) in Qt, driven by the same ProgramOptionsRules, writing the same
// Tessor.ini. Modal over the main window.
#pragma once
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "settings/SaveSettings.h"

namespace orvix::qtsettings {

struct OptionsDialogSetup {
  std::string settingsPath;  // the Tessor.ini that OK writes
  std::string soundFolder;   // where a relative sound file name is taken from
  // Plays a sound file (the play button).
  std::function<void(const std::string& path)> playSound;
};

// True when the dialog ended with OK. When OK could not write the file, the
// user is told ("Options not saved") and `unsaved` holds their choice.
bool RunOptionsDialog(QWidget* parent, const OptionsDialogSetup& setup,
                      std::optional<OptionsDialogControls>& unsaved);

}  // namespace orvix::qtsettings
