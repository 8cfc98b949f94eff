// The options dialog on Linux: the controls of the Windows dialog (template
// 130) in Qt, driven by the same ProgramOptionsRules, writing the same
// Tessor.ini. Modal over the main window.
#pragma once
#include <QDialog>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "settings/ProgramOptionsRules.h"
#include "settings/SaveSettings.h"
#include "settings/qt/QtDialogControls.h"

namespace orvix::qtsettings {

struct OptionsDialogSetup {
  std::string settingsPath;  // the Tessor.ini that OK writes
  std::string soundFolder;   // where a relative sound file name is taken from
  // Plays a sound file (the play button).
  std::function<void(const std::string& path)> playSound;
  // False where the window system lets no program stay above others (Wayland):
  // "Always on top" is then shown off and disabled, and OK keeps its stored value.
  bool canKeepOnTop = true;
};

// Why "Always on top" is disabled when it cannot be kept.
inline constexpr const char* kNoKeepOnTopReason = "Wayland lets no program keep its window above others";

class OptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // Shows the option values (Options()) at once.
  OptionsDialog(QWidget* parent, OptionsDialogSetup setup);
  ~OptionsDialog() override;

  // After OK: the choice that could not be written to the settings file (the
  // user has been told), none when it was written.
  const std::optional<OptionsDialogControls>& Unsaved() const { return unsaved_; }
  // The widget of a control id of the Windows template.
  QWidget* Control(int id) const { return controls_.Widget(id); }

  void accept() override;

 private:
  void BuildControls();
  void Connect();
  void PlaySound();
  void BrowseSound();

  OptionsDialogSetup setup_;
  QtDialogControls controls_;
  ProgramOptionsRules rules_{controls_};
  std::optional<OptionsDialogControls> unsaved_;
};

// True when the dialog ended with OK. When OK could not write the file, the
// user is told ("Options not saved") and `unsaved` holds their choice.
bool RunOptionsDialog(QWidget* parent, const OptionsDialogSetup& setup,
                      std::optional<OptionsDialogControls>& unsaved);

}  // namespace orvix::qtsettings
