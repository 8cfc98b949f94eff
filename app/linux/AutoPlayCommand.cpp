#include "app/linux/AutoPlayCommand.h"

#include <algorithm>
#include <cmath>

#include "app/linux/AutoPlayStop.h"
#include "app/linux/CommandSetup.h"
#include "app/linux/PlaySession.h"
#include "app/linux/StatusPrinter.h"
#include "play/PlayController.h"
#include "play/PlayFlags.h"
#include "screen/WindowHelpers.h"

namespace orvix::linuxapp {

namespace {

// The --minutes limit in ms: never 0, which would mean no limit at all.
std::uint64_t LimitMs(double minutes) {
  return std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::llround(minutes * 60000.0)));
}

class AutoPlayRun {
 public:
  AutoPlayRun(PlaySession& session, CommandContext& context, const CommandLine& line)
      : session_(session),
        context_(context),
        printer_(context.out, context.outIsTerminal ? StatusPrinter::Mode::LiveLine : StatusPrinter::Mode::EventLines,
                 context.terminal),
        minutesMs_(line.minutes ? LimitMs(*line.minutes) : 0),
        waitMs_(line.waitSeconds * 1000u) {
    session_.beforeTimer = [this](int id) {
      if (id == kPlayTimeTimer) playTimeOver_ = true;
    };
    session_.window.onAutoPlayLook = [this](bool running) { OnAutoPlayLook(running); };
    session_.window.onChange = [this] { printer_.Show(Status()); };
    session_.onPump = [this] { StopIfAsked(); };
    session_.onZoomKeysForUser = [this](const std::string& text) { printer_.Note(text, 0); };
  }
  AutoPlayRun(const AutoPlayRun&) = delete;
  AutoPlayRun& operator=(const AutoPlayRun&) = delete;
  ~AutoPlayRun() {
    session_.beforeTimer = nullptr;
    session_.window.onAutoPlayLook = nullptr;
    session_.window.onChange = nullptr;
    session_.onPump = nullptr;
    session_.onZoomKeysForUser = nullptr;
  }

  int Run() {
    OfferStopKey();
    if (!Start()) {
      stop_ = session_.desktop.DisplayGone() ? GoneStop()
              : context_.StopAsked()         ? AutoPlayStop::Interrupted
                                             : AutoPlayStop::GameNotFound;
    } else {
      printer_.Note("AutoPlay started", 0);
      session_.timers.RunUntil([this] {
        StopIfAsked();
        NoteTakeover();
        printer_.Show(Status());
        return stopped_;
      });
    }
    return Finish();
  }

 private:
  // Looks for the game and presses AutoPlay once it is found; the press
  // itself runs one more search cycle, and AutoPlay starts only when that one
  // finds the game too.
  bool Start() {
    const std::uint32_t begin = session_.desktop.TickCount();
    const auto waited = [&] { return session_.desktop.TickCount() - begin; };
    const auto stop = [this] { return context_.StopAsked() || session_.desktop.DisplayGone(); };
    if (!session_.StartAndLocate(waitMs_, stop)) return false;
    while (true) {
      session_.controller.OnAutoPlay();
      if (started_) return true;
      if (stop() || waited() >= waitMs_) return false;
      session_.timers.RunUntil([&] { return session_.game.IsLocated() || stop() || waited() >= waitMs_; });
      if (!session_.game.IsLocated()) return false;
    }
  }

  // Where the desktop hides the mouse buttons' state (Wayland), a key it
  // binds for this program stands in for holding the button.
  void OfferStopKey() {
    if (!context_.bindStopKey) return;
    std::string note;
    const std::string keys = context_.bindStopKey(note);
    if (!keys.empty())
      printer_.Note("hold " + keys + " for " + std::to_string(PlayTiming::kHoldToStopMs / 1000) +
                        " s to stop AutoPlay",
                    0);
    else if (!note.empty())
      printer_.Note("no stop key: " + note, 0);
  }

  void OnAutoPlayLook(bool running) {
    if (running) {
      started_ = true;
      lastTick_ = session_.desktop.TickCount();
      return;
    }
    stopped_ = true;
    // Asked from outside, else the controller's own rule that fired, told by what it leaves.
    if (asked_ != AutoPlayStop::None)
      stop_ = asked_;
    else if (!session_.game.HasGameWindow())
      stop_ = AutoPlayStop::WindowClosed;
    else if (IsPrimaryButtonDown(session_.desktop))
      stop_ = context_.stopKeyHeld && context_.stopKeyHeld() ? AutoPlayStop::StopKeyHeld : AutoPlayStop::MouseHeld;
    else if (playTimeOver_)
      stop_ = AutoPlayStop::PlayTimeOver;
    else
      stop_ = AutoPlayStop::PlayAgainOff;
  }

  void CountElapsed() {
    if (!started_ || stopped_) return;
    const std::uint32_t now = session_.desktop.TickCount();
    elapsedMs_ += now - lastTick_;
    lastTick_ = now;
  }

  // Ctrl+C and --minutes stop AutoPlay as its button would, while it runs. A
  // display that went away takes nothing more: it stops at once.
  void StopIfAsked() {
    CountElapsed();
    if (!started_ || stopped_) return;
    if (session_.desktop.DisplayGone()) {
      stopped_ = true;
      stop_ = GoneStop();
      return;
    }
    if (asked_ != AutoPlayStop::None) return;
    if (context_.StopAsked())
      asked_ = AutoPlayStop::Interrupted;
    else if (session_.desktop.RefusedInputs() > 0)
      asked_ = AutoPlayStop::PressRefused;
    else if (minutesMs_ != 0 && elapsedMs_ >= minutesMs_)
      asked_ = AutoPlayStop::MinutesOver;
    else
      return;
    if (CurrentPlayFlags().running) {
      session_.controller.OnAutoPlay();
    } else {
      stopped_ = true;
      stop_ = asked_;
    }
  }

  // Why the display went: the user stopped sharing it, or it just went.
  AutoPlayStop GoneStop() const {
    return context_.sharingStopped && context_.sharingStopped() ? AutoPlayStop::SharingStopped
                                                                : AutoPlayStop::DisplayGone;
  }

  // Said once each time the user takes over in the terminal and hands back.
  void NoteTakeover() {
    const bool takenOver = session_.desktop.UserTookOver();
    if (takenOver == tookOver_) return;
    tookOver_ = takenOver;
    printer_.Note(takenOver ? "the terminal is in front: AutoPlay waits until you bring the browser back"
                            : "the browser is back in front: AutoPlay goes on",
                  Status().elapsedSeconds);
  }

  PlayStatus Status() const {
    PlayStatus s;
    s.message = session_.window.Pane(0);
    s.state = session_.window.State();
    s.spins = session_.controller.Statistics().SpinCount();
    s.best = session_.controller.Statistics().Best();
    s.elapsedSeconds = elapsedMs_ / 1000;
    return s;
  }

  int Finish() {
    const PlayStatus s = Status();
    const std::size_t presses = session_.desktop.Presses().size();
    printer_.Note(std::string("stopped: ") + AutoPlayStopText(stop_), s.elapsedSeconds);
    printer_.Finish();
    context_.out << "Spins: " << s.spins << "  Best: " << s.best << "  Presses: " << presses
                 << "  Elapsed: " << FormatElapsed(s.elapsedSeconds) << '\n'
                 << "Stopped: " << AutoPlayStopText(stop_) << '\n';
    context_.out.flush();
    return s.spins > 0 || presses > 0 ? 0 : 1;
  }

  PlaySession& session_;
  CommandContext& context_;
  StatusPrinter printer_;
  const std::uint64_t minutesMs_;  // 0: no limit
  const std::uint32_t waitMs_;
  bool started_ = false;
  bool stopped_ = false;
  bool tookOver_ = false;
  bool playTimeOver_ = false;
  AutoPlayStop asked_ = AutoPlayStop::None;
  AutoPlayStop stop_ = AutoPlayStop::None;
  std::uint64_t elapsedMs_ = 0;
  std::uint32_t lastTick_ = 0;
};

}  // namespace

int RunAutoPlayCommand(CommandContext& context, const CommandLine& line) {
  CommandSetup setup("autoplay");
  if (!setup.Open(context, /*loadOptions=*/true)) return 1;
  PlaySession session(setup.GetDesktop(), setup.Templates(), setup.TerminalWindowId());
  AutoPlayRun run(session, context, line);
  return run.Run();
}

}  // namespace orvix::linuxapp
