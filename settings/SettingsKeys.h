// Sections, keys and defaults of the settings file, in the order in which
// the keys are read and written. Every key ends with a colon, which is part
// of its name.
#pragma once
#include <cstdint>

namespace orvix {

inline constexpr const char* kSectionSpeed = "SPEED";
inline constexpr const char* kSectionGeneral = "GENERAL";
inline constexpr const char* kSectionAutoPlay = "AUTO-PLAY";
inline constexpr const char* kSectionSound = "SOUND";

inline constexpr const char* kKeyPlaySpeed = "PlaySpeed:";
inline constexpr const char* kKeyAlwaysHint = "AlwaysHint:";
inline constexpr const char* kKeyMinimizeToTray = "MinimizeToTray:";
inline constexpr const char* kKeyAlwaysOnTop = "AlwaysOnTop:";
inline constexpr const char* kKeyAlwaysPlayAgain = "AlwaysPlayAgain:";
inline constexpr const char* kKeyPlayTime = "PlayTime:";
inline constexpr const char* kKeyEditValue = "EditValue:";
inline constexpr const char* kKeyBetMax = "BetMax:";
inline constexpr const char* kKeyPlaySoundOnStart2 = "PlaySoundOnStart2:";
inline constexpr const char* kKeySoundFile = "SoundFile:";

// The values of a missing key (also what the options dialog's Default button shows).
inline constexpr std::int32_t kDefaultPlaySpeed = 7;
inline constexpr bool kDefaultAlwaysHint = true;
inline constexpr bool kDefaultMinimizeToTray = false;
inline constexpr bool kDefaultAlwaysOnTop = true;
inline constexpr bool kDefaultAlwaysPlayAgain = true;
inline constexpr std::int32_t kDefaultPlayTime = 6;  // "Never Stop"
inline constexpr std::int32_t kDefaultEditValue = 0;  // "Current"
inline constexpr bool kDefaultBetMax = true;
inline constexpr bool kDefaultPlaySoundOnStart2 = false;
inline constexpr const char* kDefaultSoundFile = "Tessor.wav";

// Ranges checked on reading.
inline constexpr std::int32_t kSlowestPlaySpeed = 10;
inline constexpr std::int32_t kFastestPlaySpeed = 1;
inline constexpr std::int32_t kHighestEditValue = 6;  // "Random"
inline constexpr std::int32_t kPlayTimeNeverStop = 6;

// The one rule for a PlaySpeed outside 1..10, wherever it is read: it counts as the default.
inline constexpr std::int32_t ValidPlaySpeed(std::int32_t speed) {
  return speed < kFastestPlaySpeed || speed > kSlowestPlaySpeed ? kDefaultPlaySpeed : speed;
}

}  // namespace orvix
