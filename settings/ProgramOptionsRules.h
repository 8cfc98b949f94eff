// What the options dialog does, apart from the windows themselves: its fields
// and their exchange with the controls, filling the controls from the option
// values, every handler's effect on the controls and on their enabling, and
// what OK saves. The Windows dialog (settings/win32/CProgramOptions) forwards
// its messages here.
#pragma once
#include <optional>
#include <string>

#include "platform/ModulePath.h"
#include "settings/DialogControls.h"
#include "settings/OptionValues.h"
#include "settings/SaveSettings.h"

namespace orvix {

// The caption of the "Play Speed" group: 'Play Speed        7  ' for 7.
std::string SpeedCaption(int position);

// The entries of the two lists, in index order.
inline constexpr const char* kPlayTimeEntries[] = {"1 hour", "2 hour", "4 hour", "8 hour",
                                                   "16 hour", "24 hour", "Never Stop"};
inline constexpr const char* kBetEntries[] = {"Current", "1", "2", "3", "4", "5", "Random"};

class ProgramOptionsRules {
 public:
  explicit ProgramOptionsRules(DialogControls& controls) : controls_(controls) {}

  // Fields exchanged with the check boxes and the sound file field.
  bool alwaysOnTop = false;
  bool alwaysHint = false;
  bool minimizeToTray = false;
  bool alwaysPlayAgain = false;
  bool playSoundOnStartup = false;
  std::string soundFile;

  // true: controls into the fields; false: fields into the controls.
  void DoDataExchange(bool saveAndValidate);

  // Shows the option values. A PlaySpeed outside 1..10 is set to 7 in
  // `options` itself, the one change the dialog makes to them.
  void FillFromOptions(OptionValues& options);

  void OnPlaySoundOnStartup();
  void OnAlwaysPlayAgain();
  void OnPlayTimeChanged();
  void OnBetListChanged();
  // The slider moved.
  void OnSpeedScrolled();
  // The file the play button plays (relative names taken from `moduleDirectory`
  // by `fullPath`: the Windows rules unless the caller's system has others),
  // nothing when the sound file text is empty.
  using PathRule = std::string (*)(const std::string& baseDirectory, const std::string& fileName);
  std::optional<std::string> SoundToPlay(const std::string& moduleDirectory, PathRule fullPath = MakeFullPath);
  // The file chooser returned a file.
  void OnSoundChosen(const std::string& fullPath);
  void OnDefault();

  // What OK writes: the controls, after exchanging them into the fields.
  OptionsDialogControls ControlsToSave();

 private:
  DialogControls& controls_;
};

}  // namespace orvix
