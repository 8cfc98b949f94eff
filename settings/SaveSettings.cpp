#include "settings/SaveSettings.h"

#include "settings/CConfig.h"
#include "settings/SettingsKeys.h"

namespace orvix {

void SaveSettings(const OptionsDialogControls& controls, CConfig& config) {
  config.WriteInt(kSectionSpeed, kKeyPlaySpeed, controls.speedPosition);

  config.WriteInt(kSectionGeneral, kKeyAlwaysHint, controls.alwaysHint ? 1 : 0);
  config.WriteInt(kSectionGeneral, kKeyMinimizeToTray, controls.minimizeToTray ? 1 : 0);
  config.WriteInt(kSectionGeneral, kKeyAlwaysOnTop, controls.alwaysOnTop ? 1 : 0);

  config.WriteInt(kSectionAutoPlay, kKeyAlwaysPlayAgain, controls.alwaysPlayAgain ? 1 : 0);
  config.WriteInt(kSectionAutoPlay, kKeyPlayTime, controls.playTimeSelection);
  config.WriteInt(kSectionAutoPlay, kKeyEditValue, controls.betSelection);
  config.WriteInt(kSectionAutoPlay, kKeyBetMax, controls.betMaxChecked ? 1 : 0);

  config.WriteInt(kSectionSound, kKeyPlaySoundOnStart2, controls.playSoundOnStart ? 1 : 0);
  config.WriteString(kSectionSound, kKeySoundFile, controls.soundFile);
}

void SaveSettings(const OptionsDialogControls& controls) {
  CConfig config;
  SaveSettings(controls, config);
}

}  // namespace orvix
