// The click sequence: plays a press list on the game's buttons, pausing between
// presses while the program's own window keeps running.
#include <cstddef>

#include "play/ButtonIndex.h"
#include "screen/GameScreen.h"
#include "screen/WindowHelpers.h"
#include "play/InputSynthesis.h"
#include "play/PlayFlags.h"
#include "settings/OptionValues.h"
#include "settings/SettingsKeys.h"

namespace orvix {

bool GameScreen::PlayPresses(const std::vector<int>& presses) {
  clicksMade_ = 0;
  lastPressMade_ = -1;
  // The user holding the button is about to stop AutoPlay: no click now.
  if (!IsLocated() || IsPrimaryButtonDown(desktop_)) return true;

  for (std::size_t i = 1; i <= presses.size(); ++i) {
    // The flags are read again before every press: the pause before it pumps the
    // program's messages, and the user may have stopped play meanwhile.
    const PlayFlags& flags = CurrentPlayFlags();
    if (!flags.running) break;
    // Clicks go to whatever is under the cursor, so only into the game in front.
    if (!flags.singleStep && !IsGameWindowForeground()) break;

    // "No button" and unknown indices have no point to click; the pacing stays.
    const int press = presses[i - 1];
    if (press >= 0 && press < kButtonCount && press != kButtonNone) {
      const Point point = buttonPoints[press];
      // A window closed since the search gets no click, and neither do the
      // presses after a click that could not be made: they were chosen to
      // follow it. The next monitor cycle finds a closed window gone.
      if (!ClickAt(desktop_, gameWindow, point.x, point.y, MouseButton::Left, true, 0, 0)) break;
      ++clicksMade_;
      lastPressMade_ = press;
    }
    if (i < presses.size()) {
      // A speed outside 1..10 counts as the settings file would read it.
      const std::int32_t speed = ValidPlaySpeed(Options().PlaySpeed);
      WaitPumping(desktop_, static_cast<std::uint32_t>(speed) * 100u);
    }
    // A single step performs only the first press.
    if (CurrentPlayFlags().singleStep && i == 1) break;
  }
  return true;
}

}  // namespace orvix
