#include "app/linux/PlayHintCommand.h"

#include "app/linux/CommandSetup.h"
#include "app/linux/PlaySession.h"
#include "app/linux/PressNames.h"
#include "app/linux/StatusPrinter.h"
#include "play/GameAnswerRule.h"

namespace orvix::linuxapp {

namespace {

// How often the game is read while its answer is awaited.
constexpr std::uint32_t kAnswerPollMs = 50;

GameReading ReadGame(GameScreen& game) {
  GameReading reading;
  reading.state = game.ReadState();
  // From the same snapshot as the state.
  reading.picture = game.PictureSignature();
  reading.tokens = game.ReadTokens();
  reading.win = game.ReadWin();
  return reading;
}

// Reads the game until it shows its answer to the press (AutoPlay's rule)
// or the rule's time for it has passed.
bool GameAnswers(PlaySession& session, const GameReading& before, int press) {
  GameAnswerRule rule;
  const std::uint32_t start = session.desktop.TickCount();
  rule.Pressed(before, press, start);
  for (;;) {
    if (rule.Answered(ReadGame(session.game))) return true;
    if (session.desktop.TickCount() - start >= GameAnswerRule::kRetryMs || session.desktop.DisplayGone())
      return false;
    session.desktop.Sleep(kAnswerPollMs);
    session.desktop.PumpMessages();
  }
}

}  // namespace

int RunPlayHintCommand(CommandContext& context, const CommandLine& line) {
  CommandSetup setup("play-hint");
  if (!setup.Open(context, /*loadOptions=*/true)) return 1;
  PlaySession session(setup.GetDesktop(), setup.Templates(), setup.TerminalWindowId());
  if (!LocateOrSayWhy(session, context, setup.Prefix(), line.waitSeconds)) return 1;
  const std::size_t pressesBefore = session.desktop.Presses().size();
  const int refusedBefore = session.desktop.RefusedInputs();
  const GameReading before = ReadGame(session.game);
  session.controller.OnPlayHint();
  context.out << "State: " << DescribeState(session.window.State()) << '\n';
  if (session.desktop.Presses().size() == pressesBefore) {
    if (session.desktop.RefusedInputs() > refusedBefore)
      context.out << "Pressed: nothing (the desktop refused to move the pointer to the game's button)\n";
    else
      context.out << "Pressed: nothing (the game takes no press now)\n";
    return 1;
  }
  // The button aimed at; else the one the press landed on.
  const Point at = session.desktop.Presses()[pressesBefore];
  const int button = session.game.LastPressMade() >= 0 ? session.game.LastPressMade()
                                                       : ButtonAtScreenPoint(session.game, at);
  const std::string what = button >= 0 ? DescribePress(session.game, button)
                                       : "a click at (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                                             ") on the screen";
  if (!GameAnswers(session, before, session.game.LastPressMade())) {
    context.out << "Not answered: the game showed no answer to " << what << " within "
                << GameAnswerRule::kRetryMs / 1000 << " s\n";
    return 1;
  }
  context.out << "Pressed: " << what << '\n';
  return 0;
}

}  // namespace orvix::linuxapp
