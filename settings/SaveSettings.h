// Writing the options dialog's controls to the settings file (its OK button).
#pragma once
#include <cstdint>
#include <string>

#include "settings/ProfileFile.h"
#include "settings/SettingsKeys.h"

namespace orvix {

class CConfig;

// The state of the options dialog's controls, transferred out of the dialog.
struct OptionsDialogControls {
  std::int32_t speedPosition = kDefaultPlaySpeed;     // "Play Speed" slider, 1 fast .. 10 slow
  bool alwaysHint = kDefaultAlwaysHint;
  bool minimizeToTray = kDefaultMinimizeToTray;
  bool alwaysOnTop = kDefaultAlwaysOnTop;
  bool alwaysPlayAgain = kDefaultAlwaysPlayAgain;
  std::int32_t playTimeSelection = kDefaultPlayTime;  // play-time list index, -1 when nothing is selected
  std::int32_t betSelection = kDefaultEditValue;      // bet list index, -1 when nothing is selected
  bool betMaxChecked = kDefaultBetMax;                // "Bet Max" radio button (else "Bet Value")
  bool playSoundOnStart = kDefaultPlaySoundOnStart2;
  std::string soundFile = kDefaultSoundFile;
};

// Writes all ten keys, in the file's key order; booleans as 1 or 0, list
// selections as their index (-1 included), the sound file as its text. Stops
// at the first key that cannot be written and says why; a file that cannot be
// written at all is left as it was.
[[nodiscard]] ProfileWriteFailure SaveSettings(const OptionsDialogControls& controls, CConfig& config);
// The same to Tessor.ini next to the executable.
[[nodiscard]] ProfileWriteFailure SaveSettings(const OptionsDialogControls& controls);

}  // namespace orvix
