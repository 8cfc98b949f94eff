// The ten process-wide option values, named after their settings keys.
// Zero until the settings are loaded, except the sound file name.
#pragma once
#include <cstdint>
#include <string>

namespace orvix {

struct OptionValues {
  std::int32_t PlaySpeed = 0;      // 1..10: pause between clicks = PlaySpeed x 100 ms
  bool AlwaysHint = false;
  bool MinimizeToTray = false;
  bool AlwaysOnTop = false;
  bool AlwaysPlayAgain = false;
  std::int32_t PlayTime = 0;       // list index, 6 = never stop
  std::int32_t EditValue = 0;      // bet choice: 0 current, 1..5 fixed, 6 random
  bool BetMax = false;
  bool PlaySoundOnStart2 = false;
  std::string SoundFile = "Tessor.wav";
};

// The one set for the process; read at the moment of use.
OptionValues& Options();

}  // namespace orvix
