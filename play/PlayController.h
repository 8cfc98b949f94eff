// The play controller: the program's main loop, driven by the main window's
// timers and its three play buttons. While nothing is played it keeps the game
// located and monitored; Show Hint reads the game and marks the next press, Play
// Hint performs it, AutoPlay plays on a timer until it is stopped (its button
// again, the mouse button held for three seconds, the game window gone, the play
// time over). It keeps the game window in front during AutoPlay and shows the
// elapsed AutoPlay time.
//
// Everything runs on the main window's thread. The only re-entry is through the
// pauses of Play Hint and of the click sequence, which pump the thread's
// messages; the running, single-step, idle and sequence-done flags
// (CurrentPlayFlags) keep those re-entries from overlapping.
//
// How the main window uses it (one controller per window, built after the
// window's GameScreen and Engine; the window implements PlayWindow):
//   - at initialization, after the settings are loaded and the own window handle
//     is recorded: Start() (flags, "Spins: 0" / "Best: 0", timers 104 and 108);
//   - WM_TIMER: OnTimer(id) for every timer id; it returns false for ids that are
//     not the controller's (the tray timer 103 is the window's own), and the
//     window's default processing runs afterwards in any case;
//   - WM_COMMAND 1003 (AutoPlay): OnAutoPlay(); 1004 (Show Hint): OnShowHint();
//     1005 (Play Hint): OnPlayHint().
// PlayWindow::SetTimer/KillTimer map to the window's SetTimer/KillTimer (timers
// are periodic until killed), SetPaneText to the skinned status line,
// SetAutoPlayLook to the skinned dialog's, ShowState/MarkNextPress to the hint
// display's SetState/MarkNextPress, AutoPlayButton to GetDlgItem(1003).
#pragma once
#include <cstdint>
#include <string>

#include "play/Engine.h"
#include "screen/GameScreen.h"
#include "play/PlayStatistics.h"
#include "play/PlayWindow.h"
#include "play/GameAnswerRule.h"
#include "platform/Desktop.h"

namespace orvix {

// The main window's timers.
enum PlayTimer : int {
  kTrayTimer = 103,        // the window's own (minimize to tray)
  kSearchTimer = 104,      // locate and monitor the game
  kAutoPlayTimer = 105,    // one AutoPlay step
  kPlayTimeTimer = 106,    // the chosen play time is over
  kClockTimer = 107,       // elapsed AutoPlay time, periodic
  kClockDelayTimer = 108,  // the clock is shown from one minute after start-up
  kFrontTimer = 109,       // keeps the game window in front during AutoPlay
};

struct PlayTiming {
  static constexpr std::uint32_t kSearchMs = 500;
  static constexpr std::uint32_t kHintShownMs = 2000;  // Show Hint's hint stays this long
  static constexpr std::uint32_t kPlayHintWaitMs = 500;
  static constexpr std::uint32_t kFirstAutoPlayStepMs = 500;
  static constexpr std::uint32_t kAutoPlayStepPerSpeedMs = 301;  // x PlaySpeed
  static constexpr std::uint32_t kClockMs = 1000;
  static constexpr std::uint32_t kClockDelayMs = 60000;
  static constexpr std::uint32_t kFrontMs = 500;
  static constexpr std::uint32_t kFrontGraceMs = 3000;
  static constexpr std::uint32_t kHoldToStopMs = 3000;
  static constexpr float kHoldMoveTolerance = 15.0f;  // pixels
  static constexpr int kCursorLift = 25;              // pixels up at AutoPlay start
};

// The play-time timer's delay for a PlayTime option (list index 0 to 5); 0 for
// 6 "Never Stop" and for values outside the list.
std::uint32_t PlayTimeDelayMs(std::int32_t playTime);
// Whole seconds as "%H:%M:%S", the hours counted modulo 24.
std::string ElapsedText(std::uint64_t seconds);

class PlayController {
 public:
  PlayController(Desktop& desktop, GameScreen& game, const Engine& engine, PlayWindow& window);
  PlayController(const PlayController&) = delete;
  PlayController& operator=(const PlayController&) = delete;

  void Start();
  bool OnTimer(int id);
  void OnShowHint();
  void OnPlayHint();
  void OnAutoPlay();

  const PlayStatistics& Statistics() const { return statistics_; }

  // Internal steps, public for the timer table's sake.
  void MonitorStep();
  void AutoPlayStep();
  void SetPlayTimeLimit();

 private:
  void OnSearchTimer();
  void OnAutoPlayTimer();
  void OnPlayTimeTimer();
  void OnClockTimer();
  void OnClockDelayTimer();
  void OnFrontTimer();

  // Stops AutoPlay through its toggle, only while AutoPlay runs.
  void StopAutoPlay();
  bool AutoPlayRunning() const;
  void ApplyHoldToStop();
  bool BugReportWindowOpen();
  PressList Decide(const std::string& state) const;
  std::string ReadAndCount();

  Desktop& desktop_;
  GameScreen& game_;
  const Engine& engine_;
  PlayWindow& window_;
  GameScreenStatisticsInputs inputs_;
  PlayStatistics statistics_;

  // Hold-to-stop.
  bool activityTimeTaken_ = false;
  std::uint32_t lastActivityTime_ = 0;
  Point recordedCursor_;
  // Front timer.
  bool frontGrace_ = false;
  // No presses again before the game has drawn its answer to the last ones.
  GameAnswerRule gameAnswer_;
  // Elapsed AutoPlay time, summed from the tick counter so that its wrap does no harm.
  std::uint64_t elapsedMs_ = 0;
  std::uint32_t lastClockTick_ = 0;
};

}  // namespace orvix
