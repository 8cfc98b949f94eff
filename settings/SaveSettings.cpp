#include "settings/SaveSettings.h"

#include <functional>

#include "settings/CConfig.h"
#include "settings/SettingsKeys.h"

namespace orvix {

ProfileWriteFailure SaveSettings(const OptionsDialogControls& controls, CConfig& config) {
  const std::function<ProfileWriteResult()> writes[] = {
      [&] { return config.WriteInt(kSectionSpeed, kKeyPlaySpeed, controls.speedPosition); },

      [&] { return config.WriteInt(kSectionGeneral, kKeyAlwaysHint, controls.alwaysHint ? 1 : 0); },
      [&] { return config.WriteInt(kSectionGeneral, kKeyMinimizeToTray, controls.minimizeToTray ? 1 : 0); },
      [&] { return config.WriteInt(kSectionGeneral, kKeyAlwaysOnTop, controls.alwaysOnTop ? 1 : 0); },

      [&] { return config.WriteInt(kSectionAutoPlay, kKeyAlwaysPlayAgain, controls.alwaysPlayAgain ? 1 : 0); },
      [&] { return config.WriteInt(kSectionAutoPlay, kKeyPlayTime, controls.playTimeSelection); },
      [&] { return config.WriteInt(kSectionAutoPlay, kKeyEditValue, controls.betSelection); },
      [&] { return config.WriteInt(kSectionAutoPlay, kKeyBetMax, controls.betMaxChecked ? 1 : 0); },

      [&] { return config.WriteInt(kSectionSound, kKeyPlaySoundOnStart2, controls.playSoundOnStart ? 1 : 0); },
      [&] { return config.WriteString(kSectionSound, kKeySoundFile, controls.soundFile); },
  };
  for (const auto& write : writes) {
    // A file that refused one key refuses the next ones too; the user is told once.
    if (const ProfileWriteResult result = write(); !result) return result.failure;
  }
  return ProfileWriteFailure::None;
}

ProfileWriteFailure SaveSettings(const OptionsDialogControls& controls) {
  CConfig config;
  return SaveSettings(controls, config);
}

}  // namespace orvix
