#include "play/PlayController.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "play/InputSynthesis.h"
#include "play/PlayFlags.h"
#include "screen/WindowHelpers.h"
#include "settings/OptionValues.h"
#include "settings/SettingsKeys.h"

namespace orvix {

namespace {

constexpr std::int32_t kNeverStop = 6;

bool SameTextIgnoringCase(const std::string& a, const char* b) {
  const std::string other(b);
  return a.size() == other.size() &&
         std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// PlaySpeed x 301 ms; a speed outside 1..10 counts as the settings file would
// read it, so that no value gives a zero or a wrapped delay.
std::uint32_t AutoPlayStepDelayMs() {
  const std::int32_t speed = ValidPlaySpeed(Options().PlaySpeed);
  return static_cast<std::uint32_t>(speed) * PlayTiming::kAutoPlayStepPerSpeedMs;
}

}  // namespace

std::uint32_t PlayTimeDelayMs(std::int32_t playTime) {
  static constexpr std::uint32_t kHours[] = {1, 2, 4, 8, 16, 24};
  if (playTime < 0 || playTime >= kNeverStop) return 0;
  return kHours[playTime] * 3600u * 1000u;
}

std::string ElapsedText(std::uint64_t seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600 % 24),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

PlayController::PlayController(Desktop& desktop, GameScreen& game, const Engine& engine, PlayWindow& window)
    : desktop_(desktop), game_(game), engine_(engine), window_(window), inputs_(game), statistics_(window) {}

void PlayController::Start() {
  PlayFlags& flags = CurrentPlayFlags();
  flags.running = false;
  flags.singleStep = false;
  flags.clock = false;
  flags.sequenceDone = true;
  flags.idle = true;
  window_.SetPaneText(2, SpinsText(0));
  window_.SetPaneText(3, BestText(0));
  window_.SetTimer(kSearchTimer, PlayTiming::kSearchMs);
  window_.SetTimer(kClockDelayTimer, PlayTiming::kClockDelayMs);
}

bool PlayController::OnTimer(int id) {
  switch (id) {
    case kSearchTimer: OnSearchTimer(); return true;
    case kAutoPlayTimer: OnAutoPlayTimer(); return true;
    case kPlayTimeTimer: OnPlayTimeTimer(); return true;
    case kClockTimer: OnClockTimer(); return true;
    case kClockDelayTimer: OnClockDelayTimer(); return true;
    case kFrontTimer: OnFrontTimer(); return true;
    default: return false;
  }
}

PressList PlayController::Decide(const std::string& state) const {
  std::optional<PressList> presses = engine_.Decide(state);
  return presses ? std::move(*presses) : PressList{};
}

std::string PlayController::ReadAndCount() {
  std::string state = game_.ReadState();
  // Right after the reading: the numbers come from the same window snapshot.
  statistics_.UpdateStatistics(state, inputs_);
  return state;
}

bool PlayController::BugReportWindowOpen() {
  for (WindowId window : desktop_.TopLevelWindows()) {
    if (SameTextIgnoringCase(desktop_.WindowClass(window, 256), "libBRDlg") &&
        SameTextIgnoringCase(desktop_.WindowTitle(window, 256), "Send Bug Report"))
      return true;
  }
  return false;
}

void PlayController::MonitorStep() {
  PlayFlags& flags = CurrentPlayFlags();
  if (Options().AlwaysHint) {
    if (flags.idle) {
      flags.idle = false;
      const std::string state = ReadAndCount();
      window_.ShowState(state);
      window_.MarkNextPress(Decide(state));
      CurrentPlayFlags().idle = true;
    }
  } else {
    const std::string state = ReadAndCount();
    window_.ShowState(state);
  }
  window_.SetPaneText(0, "Monitoring game...");
}

void PlayController::OnSearchTimer() {
  window_.KillTimer(kSearchTimer);
  // The bug report is about the moment it was opened: leave the game alone meanwhile.
  if (!BugReportWindowOpen()) {
    if (game_.IsLocated() || game_.FindGameArea()) {
      MonitorStep();
    } else if (!game_.HasGameWindow()) {
      window_.SetPaneText(0, "Game Not Found");
    } else {
      window_.SetPaneText(0, game_.IsZoomResetPending() ? "searching for game area" : "Searching for game area");
    }
  }
  window_.SetTimer(kSearchTimer, PlayTiming::kSearchMs);
}

void PlayController::OnShowHint() {
  PlayFlags& flags = CurrentPlayFlags();
  if (!game_.IsLocated() || flags.running || !flags.idle || !flags.sequenceDone) return;
  window_.KillTimer(kSearchTimer);
  flags.idle = false;
  const std::string state = game_.ReadState();
  window_.ShowState(state);
  statistics_.UpdateStatistics(state, inputs_);
  window_.MarkNextPress(Decide(state));
  flags.idle = true;
  // The next monitor step would redraw the display: leave the hint up a while.
  window_.SetTimer(kSearchTimer, PlayTiming::kHintShownMs);
}

void PlayController::OnPlayHint() {
  PlayFlags& flags = CurrentPlayFlags();
  if (!game_.IsLocated() || flags.running || !flags.sequenceDone || !flags.idle) return;
  window_.KillTimer(kSearchTimer);
  flags.sequenceDone = false;
  flags.running = true;
  flags.singleStep = true;

  if (!game_.IsGameWindowForeground()) game_.BringGameWindowToFront();
  WaitPumping(desktop_, PlayTiming::kPlayHintWaitMs);

  const std::string state = game_.ReadState();
  window_.ShowState(state);
  statistics_.UpdateStatistics(state, inputs_);
  const PressList presses = Decide(state);
  // Performs the first press only; stops before it if AutoPlay was pressed meanwhile.
  const bool done = game_.PlayPresses(presses);
  PlayFlags& after = CurrentPlayFlags();
  after.sequenceDone = done;
  after.running = false;
  after.singleStep = false;
  window_.SetTimer(kSearchTimer, PlayTiming::kSearchMs);
}

void PlayController::OnAutoPlay() {
  PlayFlags& flags = CurrentPlayFlags();
  if (!flags.running) {
    // A Play Hint stopped by this button is still returning: no AutoPlay under it.
    if (flags.singleStep) return;
    // AutoPlay cannot start without the game.
    if (!game_.FindGameArea()) return;
  }
  flags.running = !flags.running;
  const bool running = flags.running;

  if (running) {
    // Off the button the user has just pressed (where the pointer is known).
    if (desktop_.CursorKnown()) {
      const Point cursor = desktop_.CursorPos();
      desktop_.SetCursorPos(Point{cursor.x, cursor.y - PlayTiming::kCursorLift});
    }
    window_.KillTimer(kSearchTimer);
    window_.SetTimer(kAutoPlayTimer, PlayTiming::kFirstAutoPlayStepMs);
    gameAnswer_.Reset();
    SetPlayTimeLimit();
    elapsedMs_ = 0;
    lastClockTick_ = desktop_.TickCount();
    window_.SetTimer(kClockTimer, PlayTiming::kClockMs);
  } else {
    window_.SetTimer(kSearchTimer, PlayTiming::kSearchMs);
    window_.KillTimer(kAutoPlayTimer);
    window_.KillTimer(kPlayTimeTimer);
    window_.KillTimer(kClockTimer);
  }

  // A play time only ends play at a moment when play again is not needed.
  if (Options().PlayTime < kNeverStop && !Options().AlwaysPlayAgain) Options().AlwaysPlayAgain = true;

  if (running) {
    if (!game_.IsGameWindowForeground()) game_.BringGameWindowToFront();
    window_.SetTimer(kFrontTimer, PlayTiming::kFrontMs);
  } else {
    window_.KillTimer(kFrontTimer);
  }
  window_.SetAutoPlayLook(running);
}

void PlayController::SetPlayTimeLimit() {
  const std::int32_t playTime = Options().PlayTime;
  if (playTime == kNeverStop) {
    window_.KillTimer(kPlayTimeTimer);
    return;
  }
  const std::uint32_t delay = PlayTimeDelayMs(playTime);
  if (delay != 0) window_.SetTimer(kPlayTimeTimer, delay);
}

bool PlayController::AutoPlayRunning() const {
  const PlayFlags& flags = CurrentPlayFlags();
  return flags.running && !flags.singleStep;
}

void PlayController::StopAutoPlay() {
  if (AutoPlayRunning()) OnAutoPlay();
}

void PlayController::AutoPlayStep() {
  CurrentPlayFlags().idle = false;
  const std::string state = ReadAndCount();
  window_.ShowState(state);
  const bool ready = state.size() >= 3 && state[0] == 'X' && state[1] == 'X' && state[2] == 'X';
  window_.SetPaneText(0, ready ? "Playing..." : "Waiting...");

  CurrentPlayFlags().sequenceDone = false;
  PressList presses = Decide(state);
  // Read before the presses: the snapshot is the one the state came from.
  const GameReading reading{state, game_.PictureSignature(), game_.ReadTokens(), game_.ReadWin()};
  if (!gameAnswer_.MayPress(reading, desktop_.TickCount())) presses.clear();
  const bool done = game_.PlayPresses(presses);
  if (game_.ClicksMade() > 0) gameAnswer_.Pressed(reading, game_.LastPressMade(), desktop_.TickCount());
  PlayFlags& flags = CurrentPlayFlags();
  flags.sequenceDone = done;
  flags.idle = true;

  if (!Options().AlwaysPlayAgain && state.size() > 1 && state[1] == 'X') StopAutoPlay();
}

void PlayController::OnAutoPlayTimer() {
  window_.KillTimer(kAutoPlayTimer);
  // A tick left over from before AutoPlay stopped does nothing.
  if (!AutoPlayRunning()) return;
  const PlayFlags& flags = CurrentPlayFlags();
  if (flags.sequenceDone && flags.idle) AutoPlayStep();
  // The last search cycle ended without a game window: the game is gone.
  if (!game_.HasGameWindow()) StopAutoPlay();
  ApplyHoldToStop();
  if (AutoPlayRunning()) window_.SetTimer(kAutoPlayTimer, AutoPlayStepDelayMs());
}

// The user holding the primary button down for three seconds takes the mouse
// back. The button is sampled at the ticks only; a tick that finds it up, or a
// move of more than 15 pixels while it is down, starts the count again.
void PlayController::ApplyHoldToStop() {
  const std::uint32_t now = desktop_.TickCount();
  if (!activityTimeTaken_) {
    activityTimeTaken_ = true;
    lastActivityTime_ = now;
  }
  if (IsPrimaryButtonDown(desktop_) && CurrentPlayFlags().running) {
    const Point cursor = desktop_.CursorPos();
    if (Distance(cursor.x, cursor.y, recordedCursor_.x, recordedCursor_.y) > PlayTiming::kHoldMoveTolerance) {
      recordedCursor_ = cursor;
      lastActivityTime_ = now;
    }
    // Holding on the AutoPlay button is left to the button's own command.
    if (now - lastActivityTime_ >= PlayTiming::kHoldToStopMs &&
        desktop_.WindowFromPoint(cursor) != window_.AutoPlayButton())
      StopAutoPlay();
  } else {
    lastActivityTime_ = now;
  }
}

void PlayController::OnPlayTimeTimer() {
  window_.KillTimer(kPlayTimeTimer);
  // AutoPlay then stops at the end of the next step that finds the machine ready.
  Options().AlwaysPlayAgain = false;
}

void PlayController::OnClockTimer() {
  const std::uint32_t now = desktop_.TickCount();
  elapsedMs_ += now - lastClockTick_;
  lastClockTick_ = now;
  if (CurrentPlayFlags().clock) window_.SetPaneText(1, ElapsedText(elapsedMs_ / 1000));
}

void PlayController::OnClockDelayTimer() {
  window_.KillTimer(kClockDelayTimer);
  CurrentPlayFlags().clock = true;
}

void PlayController::OnFrontTimer() {
  window_.KillTimer(kFrontTimer);
  // A tick left over from before AutoPlay stopped must not pull the game forward.
  if (!AutoPlayRunning()) return;
  if (game_.IsGameWindowForeground() || IsPrimaryButtonDown(desktop_)) {
    window_.SetTimer(kFrontTimer, PlayTiming::kFrontMs);
  } else if (!frontGrace_) {
    // The user gets three seconds in another window.
    frontGrace_ = true;
    window_.SetTimer(kFrontTimer, PlayTiming::kFrontGraceMs);
  } else {
    game_.BringGameWindowToFront();
    frontGrace_ = false;
    window_.SetTimer(kFrontTimer, PlayTiming::kFrontMs);
  }
}

}  // namespace orvix
