#include "settings/LoadSettings.h"

#include "settings/CConfig.h"
#include "settings/OptionValues.h"
#include "settings/SaveSettings.h"
#include "settings/SettingsKeys.h"

namespace orvix {

namespace {

// The checks of reading, in memory only.
void Repair(OptionValues& options) {
  if (options.EditValue < 0 || options.EditValue > kHighestEditValue) options.EditValue = kDefaultEditValue;
  options.PlaySpeed = ValidPlaySpeed(options.PlaySpeed);
  // A play-time limit always implies playing again.
  if (options.PlayTime < kPlayTimeNeverStop && !options.AlwaysPlayAgain) options.AlwaysPlayAgain = true;
}

}  // namespace

void LoadSettings(const CConfig& config) {
  OptionValues& options = Options();
  options.PlaySpeed = config.GetInt(kSectionSpeed, kKeyPlaySpeed, kDefaultPlaySpeed);

  options.AlwaysHint = config.GetInt(kSectionGeneral, kKeyAlwaysHint, kDefaultAlwaysHint) != 0;
  options.MinimizeToTray = config.GetInt(kSectionGeneral, kKeyMinimizeToTray, kDefaultMinimizeToTray) != 0;
  options.AlwaysOnTop = config.GetInt(kSectionGeneral, kKeyAlwaysOnTop, kDefaultAlwaysOnTop) != 0;

  options.AlwaysPlayAgain = config.GetInt(kSectionAutoPlay, kKeyAlwaysPlayAgain, kDefaultAlwaysPlayAgain) != 0;
  options.PlayTime = config.GetInt(kSectionAutoPlay, kKeyPlayTime, kDefaultPlayTime);
  options.EditValue = config.GetInt(kSectionAutoPlay, kKeyEditValue, kDefaultEditValue);
  options.BetMax = config.GetInt(kSectionAutoPlay, kKeyBetMax, kDefaultBetMax) != 0;

  options.PlaySoundOnStart2 = config.GetInt(kSectionSound, kKeyPlaySoundOnStart2, kDefaultPlaySoundOnStart2) != 0;
  options.SoundFile = config.GetString(kSectionSound, kKeySoundFile, kDefaultSoundFile);
  Repair(options);
}

void LoadSettings() {
  const CConfig config;
  LoadSettings(config);
}

void HoldUnsavedOptions(const OptionsDialogControls& controls) {
  OptionValues& options = Options();
  options.PlaySpeed = controls.speedPosition;
  options.AlwaysHint = controls.alwaysHint;
  options.MinimizeToTray = controls.minimizeToTray;
  options.AlwaysOnTop = controls.alwaysOnTop;
  options.AlwaysPlayAgain = controls.alwaysPlayAgain;
  options.PlayTime = controls.playTimeSelection;
  options.EditValue = controls.betSelection;
  options.BetMax = controls.betMaxChecked;
  options.PlaySoundOnStart2 = controls.playSoundOnStart;
  options.SoundFile = controls.soundFile;
  Repair(options);
}

}  // namespace orvix
