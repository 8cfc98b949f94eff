// Reading the settings file into the option values.
#pragma once

namespace orvix {

class CConfig;

// Reads all ten keys into Options(), in the file's key order, with the checks:
// a PlaySpeed outside 1..10 becomes 7, an EditValue outside 0..6 becomes 0,
// and a play-time limit (PlayTime below 6) turns AlwaysPlayAgain on. Nothing
// repaired is written back.
void LoadSettings(const CConfig& config);
// The same from Tessor.ini next to the executable.
void LoadSettings();

struct OptionsDialogControls;
// The options dialog's choice, put into force as if read from a file that
// holds it (with the same checks), when the file could not be written: it
// holds until the program closes.
void HoldUnsavedOptions(const OptionsDialogControls& controls);

}  // namespace orvix
