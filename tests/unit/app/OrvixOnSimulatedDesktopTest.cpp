// The orvix commands end to end on the simulated desktop with the reference
// game in a browser window, in virtual time: what each prints, what it does to
// the game, and every way autoplay stops.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <regex>

#include "play/ButtonIndex.h"
#include "screen/GameScreen.h"
#include "screen/UserTemplates.h"
#include "screen/image/BmpFile.h"
#include "app/linux/EmbeddedTemplates.h"
#include "app/linux/SettingsLocation.h"
#include "tests/support/FrontEndScene.h"
#include "scan/ScanRun.h"

using namespace orvix;
using namespace orvix::testing;

namespace {

// The game's button points, from its anchor (X, Y) as the game lays it out.
Point SpinPoint(Point a) { return {a.x - 8, a.y + 291}; }
Point BetOnePoint(Point a) { return {a.x - 107, a.y + 275}; }
Point BetMaxPoint(Point a) { return {a.x - 104, a.y + 305}; }

std::string PointText(Point p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }
Point OnScreen(Point inWindow) {
  return {FrontEndScene::kGameRect.left + inWindow.x, FrontEndScene::kGameRect.top + inWindow.y};
}

// Settings for quick play: the shortest pauses, a bet of 3 reached with bet one.
constexpr const char* kQuickSettings = "[SPEED]\nPlaySpeed:=1\n[AUTO-PLAY]\nBetMax:=0\nEditValue:=3\n";

class OrvixOnSimulatedDesktop : public ::testing::Test {
 protected:
  // The virtual time from the start of the run to the summary, for the stops.
  int RunAutoPlay(std::vector<std::string> args, bool onTerminal = false) {
    args.insert(args.begin(), "autoplay");
    runStart = scene.sim.TickCount();
    const int status = scene.Run(args, onTerminal);
    runEnd = scene.sim.TickCount();
    return status;
  }
  std::string Summary(const std::string& start) const { return LineStartingWith(scene.Out(), start); }
  int SpinsInSummary() const {
    std::smatch m;
    const std::string line = Summary("Spins: ");
    return std::regex_search(line, m, std::regex("^Spins: (\\d+)")) ? std::stoi(m[1]) : -1;
  }

  FrontEndScene scene;
  std::uint32_t runStart = 0, runEnd = 0;
};

TEST_F(OrvixOnSimulatedDesktop, UsageErrorsExitWithTwoBeforeAnythingIsOpened) {
  EXPECT_EQ(scene.Run({"autoplay", "--minutes", "0"}), 2);
  EXPECT_EQ(scene.Err(), "orvix autoplay: --minutes needs a number of minutes greater than 0\n"
                         "Try 'orvix autoplay --help'.\n");
  EXPECT_EQ(scene.Run({}), 2);
  EXPECT_EQ(scene.Err(), "orvix: no command given\nTry 'orvix --help'.\n");
  EXPECT_EQ(scene.Run({"spin"}), 2);
  EXPECT_EQ(scene.Err(), "orvix: no such command: spin\nTry 'orvix --help'.\n");
  EXPECT_EQ(scene.Out(), "");
  EXPECT_EQ(scene.desktopsOpened, 0);
  EXPECT_FALSE(std::filesystem::exists(scene.ConfigFolder()));
}

TEST_F(OrvixOnSimulatedDesktop, HelpAndVersionGoToTheStandardOutput) {
  const std::pair<std::vector<std::string>, std::string> table[] = {
      {{"--help"}, "Usage: orvix <command> [options]\n"},
      {{"scan", "--help"}, "Usage: orvix scan [--cycles N]"},
      {{"hint", "--help"}, "Usage: orvix hint [--wait S]\n"},
      {{"play-hint", "-h"}, "Usage: orvix play-hint [--wait S]\n"},
      {{"help", "autoplay"}, "Usage: orvix autoplay [--minutes N] [--wait S]\n"},
  };
  for (const auto& [args, start] : table) {
    SCOPED_TRACE(::testing::PrintToString(args));
    EXPECT_EQ(scene.Run(args), 0);
    EXPECT_EQ(scene.Out().rfind(start, 0), 0u) << scene.Out();
    EXPECT_EQ(scene.Err(), "");
  }
  EXPECT_EQ(scene.Run({"--version"}), 0);
  EXPECT_TRUE(std::regex_match(scene.Out(), std::regex("orvix \\d+\\.\\d+\\.\\d+\n"))) << scene.Out();
  EXPECT_EQ(scene.desktopsOpened, 0);
}

TEST_F(OrvixOnSimulatedDesktop, NoDesktopIsOneLineAndNothingElseHappens) {
  scene.noDesktop = "cannot open display :7";
  for (const char* command : {"scan", "hint", "play-hint", "autoplay"}) {
    EXPECT_EQ(scene.Run({command}), 1) << command;
    EXPECT_EQ(scene.Err(), std::string("orvix ") + command + ": cannot open display :7\n");
    EXPECT_EQ(scene.Out(), "");
  }
  EXPECT_FALSE(std::filesystem::exists(scene.ConfigFolder()));
}

TEST_F(OrvixOnSimulatedDesktop, HintPrintsTheStateReadAndTheNextPress) {
  scene.OpenGame(FrontEndScene::Config(/*startBet=*/2));
  // A bet of 4 with bet one, from the game's bet 2: bet one, bet one, spin.
  scene.WriteSettings("[AUTO-PLAY]\nBetMax:=0\nEditValue:=4\n");
  ASSERT_EQ(scene.Run({"hint"}), 0) << scene.Err();
  const Point betOne = BetOnePoint(SimBrowserGame::AnchorInWindow());
  EXPECT_EQ(scene.Out(), "State: XXX2.\n"
                         "Next press: bet one at " + PointText(betOne) + " in the game window, " +
                             PointText(OnScreen(betOne)) + " on the screen\n"
                         "Presses: bet one, bet one, spin\n");
  EXPECT_EQ(scene.Err(), "");
  EXPECT_TRUE(scene.browser->Clicks().empty()) << "a hint presses nothing";
}

TEST_F(OrvixOnSimulatedDesktop, HintWithoutTheGameSaysSoAfterItsWait) {
  EXPECT_EQ(scene.Run({"hint", "--wait", "3"}), 1);
  EXPECT_EQ(scene.Out(), "");
  const std::string made = "orvix hint: made " + scene.ConfigFolder() + "/Tessor.ini with the default options\n";
  EXPECT_EQ(scene.Err(), made + "orvix hint: the game was not found\n");
  // The search ran on the window's search timer for the three seconds.
  EXPECT_GE(scene.sim.TickCount(), 3000u);
}

TEST_F(OrvixOnSimulatedDesktop, TheTerminalsOwnWindowIsNeverTakenForTheGame) {
  scene.OpenGame(FrontEndScene::Config(2));
  // The terminal, uppermost: the first candidate of the search.
  const WindowId terminal = scene.sim.AddWindow("XTerm", "orvix hint", WindowRect{900, 100, 1700, 700});
  scene.WriteSettings(kQuickSettings);
  EXPECT_EQ(scene.Run({"hint", "--wait", "5"}), 1) << "unnamed, the terminal hides the game from the search";
  scene.windowIdVariable = std::to_string(terminal);
  EXPECT_EQ(scene.Run({"hint", "--wait", "5"}), 0) << scene.Err();
  EXPECT_EQ(LineStartingWith(scene.Out(), "State: "), "State: XXX2.");
}

// Clicking the terminal (to press Ctrl+C there) while AutoPlay runs is the
// user taking over: the browser is not brought back over it, and play goes on
// once the user has brought the browser back. Any other window clicked gets
// its grace, and then the browser comes back.
TEST_F(OrvixOnSimulatedDesktop, ClickingTheTerminalTakesOverUntilTheBrowserIsBroughtBack) {
  for (const bool terminalClicked : {true, false}) {
    SCOPED_TRACE(terminalClicked ? "the terminal clicked" : "another window clicked");
    FrontEndScene scene;
    SimBrowserGame& game = scene.OpenGame();
    scene.WriteSettings(kQuickSettings);
    const WindowId terminal = scene.sim.AddWindow("XTerm", "orvix autoplay", WindowRect{1000, 100, 1800, 700});
    scene.windowIdVariable = std::to_string(terminal);
    // The command is typed in the terminal, which is in front at the start.
    scene.sim.SetForegroundWindow(terminal);
    std::size_t clicksAtTakeover = 0, clicksAtHandBack = 0;
    WindowId clicked = 0, frontBeforeHandBack = 0;
    scene.After(20000, [&] {
      clicksAtTakeover = game.Clicks().size();
      clicked = terminalClicked ? terminal : scene.sim.AddWindow("Gedit", "notes", WindowRect{1000, 750, 1800, 1050});
      scene.sim.SetForegroundWindow(clicked);
    });
    scene.After(50000, [&] {
      frontBeforeHandBack = scene.sim.ForegroundWindow();
      clicksAtHandBack = game.Clicks().size();
      scene.sim.SetForegroundWindow(game.Window());
    });
    scene.After(80000, [&] { scene.interrupted = true; });
    ASSERT_EQ(scene.Run({"autoplay"}), 0) << scene.Err();
    EXPECT_GT(clicksAtTakeover, 0u) << "the browser was brought to the front at the start";
    EXPECT_GT(game.Clicks().size(), clicksAtHandBack) << "play went on after the hand-back";
    const std::string said = "the terminal is in front: AutoPlay waits until you bring the browser back";
    if (terminalClicked) {
      EXPECT_EQ(frontBeforeHandBack, terminal);
      EXPECT_LE(clicksAtHandBack - clicksAtTakeover, 1u) << "no play while the user has the terminal";
      EXPECT_NE(scene.Out().find(said), std::string::npos) << scene.Out();
      EXPECT_NE(scene.Out().find("the browser is back in front: AutoPlay goes on"), std::string::npos);
    } else {
      EXPECT_EQ(frontBeforeHandBack, game.Window()) << "brought back after the other window's grace";
      EXPECT_GT(clicksAtHandBack, clicksAtTakeover + 1);
      EXPECT_EQ(scene.Out().find(said), std::string::npos);
    }
  }
}

TEST_F(OrvixOnSimulatedDesktop, PlayHintMakesTheFirstPressOnly) {
  SimBrowserGame& game = scene.OpenGame(FrontEndScene::Config(/*startBet=*/2));
  scene.WriteSettings("[AUTO-PLAY]\nBetMax:=0\nEditValue:=4\n");
  ASSERT_EQ(scene.Run({"play-hint"}), 0) << scene.Err();
  const Point betOne = BetOnePoint(SimBrowserGame::AnchorInWindow());
  EXPECT_EQ(scene.Out(), "State: XXX2.\nPressed: bet one at " + PointText(betOne) + " in the game window, " +
                             PointText(OnScreen(betOne)) + " on the screen\n");
  ASSERT_EQ(game.Clicks().size(), 1u);
  EXPECT_EQ(game.Clicks()[0].button, kButtonBetOne);
  EXPECT_EQ(game.Model().Bet(), 3);
}

TEST_F(OrvixOnSimulatedDesktop, PlayHintWithBetMaxPressesBetMax) {
  SimBrowserGame& game = scene.OpenGame(FrontEndScene::Config(/*startBet=*/1));
  ASSERT_EQ(scene.Run({"play-hint"}), 0) << scene.Err();  // the default options: bet max
  const Point betMax = BetMaxPoint(SimBrowserGame::AnchorInWindow());
  EXPECT_EQ(LineStartingWith(scene.Out(), "Pressed: "),
            "Pressed: bet max at " + PointText(betMax) + " in the game window, " + PointText(OnScreen(betMax)) +
                " on the screen");
  EXPECT_EQ(game.Model().Bet(), 5);
  EXPECT_TRUE(game.Model().Spinning());
}

TEST_F(OrvixOnSimulatedDesktop, PlayHintWithNothingToPressSaysSo) {
  refgame::GameModel::Config slow = FrontEndScene::Config(1);
  // The reels turn far longer than the search takes: the controls stay dark.
  slow.reelTimeMs = 600000;
  SimBrowserGame& game = scene.OpenGame(slow);
  ASSERT_TRUE(game.Model().PressSpin(scene.sim.TickCount()));
  EXPECT_EQ(scene.Run({"play-hint"}), 1);
  EXPECT_EQ(scene.Out(), "State: ...1.\nPressed: nothing (the game takes no press now)\n");
  EXPECT_TRUE(game.Clicks().empty());
}

// A desktop that refuses the pointer's move gets no press, and play-hint
// does not claim one; AutoPlay stops at once and says why.
TEST_F(OrvixOnSimulatedDesktop, ARefusedMoveIsNoPressAndIsSaid) {
  SimBrowserGame& game = scene.OpenGame(FrontEndScene::Config(/*startBet=*/2));
  scene.WriteSettings(kQuickSettings);
  scene.sim.refusesMoves = true;
  EXPECT_EQ(scene.Run({"play-hint"}), 1);
  EXPECT_EQ(scene.Out(), "State: XXX2.\nPressed: nothing (the desktop refused to move the pointer to the game's button)\n");
  EXPECT_EQ(RunAutoPlay({"--minutes", "1"}), 1);
  EXPECT_EQ(Summary("Stopped: "), "Stopped: the desktop refused to move the pointer to the game's button");
  EXPECT_LT(runEnd - runStart, 10000u);
  EXPECT_TRUE(game.Clicks().empty());
  EXPECT_TRUE(scene.sim.clicks.empty());
}

// A press that lands elsewhere than aimed (a portal reading positions at 1.5
// times their scale) is not answered by the game: play-hint says so, and
// never "Pressed".
TEST_F(OrvixOnSimulatedDesktop, PlayHintWhosePressTheGameDoesNotAnswerSaysSo) {
  SimBrowserGame& game = scene.OpenGame(FrontEndScene::Config(/*startBet=*/2));
  scene.WriteSettings("[AUTO-PLAY]\nBetMax:=0\nEditValue:=4\n");
  scene.sim.movesLandAt = [](Point p) { return Point{p.x * 3 / 2, p.y * 3 / 2}; };
  const std::uint32_t start = scene.sim.TickCount();
  EXPECT_EQ(scene.Run({"play-hint"}), 1);
  const Point betOne = BetOnePoint(SimBrowserGame::AnchorInWindow());
  EXPECT_EQ(scene.Out(), "State: XXX2.\nNot answered: the game showed no answer to bet one at " + PointText(betOne) +
                             " in the game window, " + PointText(OnScreen(betOne)) + " on the screen within 3 s\n");
  EXPECT_TRUE(game.Clicks().empty());
  EXPECT_EQ(game.Model().Bet(), 2);
  // It gave the game the three seconds AutoPlay gives it to answer.
  EXPECT_GE(scene.sim.TickCount() - start, 3000u);
}

TEST_F(OrvixOnSimulatedDesktop, AutoPlayPlaysUntilItsMinutesAreOver) {
  SimBrowserGame& game = scene.OpenGame();
  scene.KeepNoRecord();
  scene.WriteSettings(kQuickSettings);
  ASSERT_EQ(RunAutoPlay({"--minutes", "1"}), 0) << scene.Err();
  EXPECT_EQ(Summary("Stopped: "), "Stopped: the minutes of --minutes are over");
  EXPECT_NE(Summary("Spins: ").find("Elapsed: 00:01:00"), std::string::npos) << scene.Out();
  // A minute of play after the few seconds the search takes.
  EXPECT_GE(runEnd - runStart, 60000u);
  EXPECT_LE(runEnd - runStart, 70000u);
  EXPECT_GE(game.Model().SpinsPlayed(), 10);
  EXPECT_GE(SpinsInSummary(), 10);
  EXPECT_LE(SpinsInSummary(), game.Model().SpinsPlayed());
  EXPECT_EQ(game.Model().Bet(), 3);
}

TEST_F(OrvixOnSimulatedDesktop, AutoPlayStopsOnCtrlCBeforeTheNextPress) {
  SimBrowserGame& game = scene.OpenGame();
  scene.WriteSettings(kQuickSettings);
  std::uint32_t interruptedAt = 0;
  std::size_t clicksAtInterrupt = 0;
  scene.After(20000, [&] {
    scene.interrupted = true;
    interruptedAt = scene.sim.TickCount();
    clicksAtInterrupt = game.Clicks().size();
  });
  ASSERT_EQ(RunAutoPlay({}), 0) << scene.Err();
  EXPECT_EQ(Summary("Stopped: "), "Stopped: interrupted");
  ASSERT_NE(interruptedAt, 0u);
  EXPECT_LE(runEnd - interruptedAt, 100u) << "the stop is seen at the next message pump";
  EXPECT_EQ(game.Clicks().size(), clicksAtInterrupt);
  EXPECT_GE(SpinsInSummary(), 1);
}

TEST_F(OrvixOnSimulatedDesktop, AutoPlayStopsWhenTheGamesWindowCloses) {
  SimBrowserGame& game = scene.OpenGame();
  scene.WriteSettings(kQuickSettings);
  std::uint32_t closedAt = 0;
  scene.After(20000, [&] {
    closedAt = scene.sim.TickCount();
    scene.sim.Close(game.Window());
  });
  ASSERT_EQ(RunAutoPlay({}), 0) << scene.Err();
  EXPECT_EQ(Summary("Stopped: "), "Stopped: the game's window closed");
  ASSERT_NE(closedAt, 0u);
  // At the next AutoPlay tick, PlaySpeed 1 x 301 ms apart.
  EXPECT_LE(runEnd - closedAt, 1000u);
}

TEST_F(OrvixOnSimulatedDesktop, AutoPlayStopsWhenTheDisplayGoesAwayAndSaysSoOnAFinishedLine) {
  SimBrowserGame& game = scene.OpenGame();
  scene.WriteSettings(kQuickSettings);
  std::uint32_t goneAt = 0;
  std::size_t clicksWhenGone = 0;
  scene.After(20000, [&] {
    goneAt = scene.sim.TickCount();
    clicksWhenGone = game.Clicks().size();
    scene.sim.displayGone = true;
  });
  // A safeguard only: without its own stop the run would end here, as interrupted.
  scene.After(120000, [&] { scene.interrupted = true; });
  ASSERT_EQ(RunAutoPlay({}, /*onTerminal=*/true), 0) << "spins were played before";
  EXPECT_EQ(Summary("Stopped: "), "Stopped: the display went away");
  ASSERT_NE(goneAt, 0u);
  EXPECT_LE(runEnd - goneAt, 1000u);
  EXPECT_EQ(game.Clicks().size(), clicksWhenGone) << "nothing more is pressed";
  // The live line is cleared before the summary starts on a line of its own.
  const std::string out = scene.Out();
  const std::size_t summary = out.find("Spins: ");
  ASSERT_NE(summary, std::string::npos);
  EXPECT_TRUE(out.compare(summary - 4, 4, "\r\x1b[K") == 0 || out[summary - 1] == '\n') << out.substr(summary - 40);
  std::smatch presses;
  ASSERT_TRUE(std::regex_search(out, presses, std::regex("Presses: (\\d+) ")));
  EXPECT_GE(std::stoi(presses[1]), 1);
}

TEST_F(OrvixOnSimulatedDesktop, ADisplayGoneBeforeTheGameIsFoundIsSaidAndNothingWasPlayed) {
  scene.After(1000, [&] { scene.sim.displayGone = true; });
  scene.After(30000, [&] { scene.interrupted = true; });  // a safeguard only
  EXPECT_EQ(RunAutoPlay({}), 1);
  EXPECT_EQ(Summary("Stopped: "), "Stopped: the display went away");
  EXPECT_LE(runEnd - runStart, 1200u);
}

TEST_F(OrvixOnSimulatedDesktop, ATinyMinutesLimitIsStillALimit) {
  scene.OpenGame();
  scene.WriteSettings(kQuickSettings);
  scene.After(120000, [&] { scene.interrupted = true; });  // a safeguard only
  RunAutoPlay({"--minutes", "0.000001"});
  EXPECT_EQ(Summary("Stopped: "), "Stopped: the minutes of --minutes are over");
  EXPECT_LE(runEnd - runStart, 15000u) << "stopped at the first look after the start";
}

TEST_F(OrvixOnSimulatedDesktop, OutputThatCannotBeWrittenStopsAutoPlayAndFails) {
  SimBrowserGame& game = scene.OpenGame();
  scene.WriteSettings(kQuickSettings);
  std::uint32_t closedAt = 0;
  std::size_t clicksWhenClosed = 0;
  scene.After(20000, [&] {
    closedAt = scene.sim.TickCount();
    clicksWhenClosed = game.Clicks().size();
    scene.out.setstate(std::ios::badbit);  // as a closed pipe or a full disk leaves std::cout
  });
  scene.After(120000, [&] { scene.interrupted = true; });  // a safeguard only
  EXPECT_EQ(RunAutoPlay({}), 1);
  ASSERT_NE(closedAt, 0u);
  EXPECT_LE(runEnd - closedAt, 1000u);
  // At most the one press that ends AutoPlay as its button would.
  EXPECT_LE(game.Clicks().size(), clicksWhenClosed + 1);
  EXPECT_EQ(scene.Err().substr(scene.Err().rfind("orvix autoplay: ")), "orvix autoplay: the output could not be written\n");
}

TEST_F(OrvixOnSimulatedDesktop, ScanIntoOutputThatCannotBeWrittenFails) {
  scene.OpenGame();
  scene.out.setstate(std::ios::badbit);
  EXPECT_EQ(scene.Run({"scan", "--cycles", "1"}), 1);
  EXPECT_EQ(LineStartingWith(scene.Err(), "orvix scan: the output"), "orvix scan: the output could not be written");
}

TEST_F(OrvixOnSimulatedDesktop, AutoPlayStopsWhenTheMouseButtonIsHeldThreeSeconds) {
  scene.OpenGame();
  scene.WriteSettings(kQuickSettings);
  std::uint32_t pressedAt = 0;
  scene.After(20000, [&] {
    pressedAt = scene.sim.TickCount();
    scene.sim.SetUserKeyDown(kVkLButton, true);
  });
  ASSERT_EQ(RunAutoPlay({}), 0) << scene.Err();
  EXPECT_EQ(Summary("Stopped: "), "Stopped: the mouse button was held down");
  ASSERT_NE(pressedAt, 0u);
  // Three seconds after the last AutoPlay tick that found the button up, which
  // came at most one tick (301 ms after a step of up to three presses) before the press.
  EXPECT_GE(runEnd - pressedAt, 3000u - 700u);
  EXPECT_LE(runEnd - pressedAt, 3000u + 700u);
}

// On a desktop that binds a stop key (a portal's global shortcut), the user
// is told which, and holding it stops AutoPlay as the held button does; a
// key that could not be bound is said in one line.
TEST_F(OrvixOnSimulatedDesktop, AutoPlayStopsWhenTheStopKeyIsHeldThreeSeconds) {
  scene.OpenGame();
  scene.WriteSettings(kQuickSettings);
  scene.stopKey = "Pause";
  scene.After(20000, [&] { scene.sim.SetUserKeyDown(kVkLButton, true); });
  ASSERT_EQ(RunAutoPlay({}), 0) << scene.Err();
  EXPECT_NE(scene.Out().find("[00:00:00] hold Pause for 3 s to stop AutoPlay\n"), std::string::npos) << scene.Out();
  EXPECT_EQ(Summary("Stopped: "), "Stopped: the stop key was held down");

  scene.sim.SetUserKeyDown(kVkLButton, false);
  scene.stopKey = "";
  scene.stopKeyNote = "the stop key was not bound: cancelled in the desktop's dialog";
  ASSERT_EQ(RunAutoPlay({"--minutes", "0.1"}), 0) << scene.Err();
  EXPECT_NE(scene.Out().find("] no stop key: the stop key was not bound: cancelled in the desktop's dialog\n"),
            std::string::npos)
      << scene.Out();
}

TEST_F(OrvixOnSimulatedDesktop, AutoPlayStopsWhenThePlayTimeIsOver) {
  // Reels turning 15 s: an hour of play in few distinct pictures, which are drawn in software.
  refgame::GameModel::Config slowReels = FrontEndScene::Config();
  slowReels.reelTimeMs = 15000;
  scene.OpenGame(slowReels);
  scene.KeepNoRecord();
  // "1 hour"; play again stays on until the hour is over.
  scene.WriteSettings("[SPEED]\nPlaySpeed:=1\n[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=0\n");
  ASSERT_EQ(RunAutoPlay({}), 0) << scene.Err();
  EXPECT_EQ(Summary("Stopped: "), "Stopped: the play time is over");
  // At the first step after the hour that finds the game ready for its next spin.
  EXPECT_NE(Summary("Spins: ").find("Elapsed: 01:00:0"), std::string::npos) << scene.Out();
  EXPECT_GE(SpinsInSummary(), 100);
}

TEST_F(OrvixOnSimulatedDesktop, AutoPlayStopsWhenTheGameIsReadyAndPlayAgainIsOff) {
  scene.OpenGame();
  scene.WriteSettings("[SPEED]\nPlaySpeed:=1\n[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=6\n");
  ASSERT_EQ(RunAutoPlay({}), 0) << scene.Err();
  EXPECT_EQ(Summary("Stopped: "), "Stopped: the game was ready and Always play again is off");
  EXPECT_NE(Summary("Spins: ").find("Presses: 1 "), std::string::npos) << scene.Out();
}

TEST_F(OrvixOnSimulatedDesktop, AutoPlayWithoutTheGameDidNotPlay) {
  EXPECT_EQ(RunAutoPlay({"--wait", "4"}), 1);
  EXPECT_EQ(Summary("Stopped: "), "Stopped: the game was not found");
  EXPECT_EQ(Summary("Spins: "), "Spins: 0  Best: 0  Presses: 0  Elapsed: 00:00:00");
  EXPECT_GE(runEnd - runStart, 4000u);
  EXPECT_LE(runEnd - runStart, 5000u);
}

TEST_F(OrvixOnSimulatedDesktop, AutoPlayInterruptedBeforeTheGameIsFoundDidNotPlay) {
  scene.After(1000, [&] { scene.interrupted = true; });
  EXPECT_EQ(RunAutoPlay({}), 1);
  EXPECT_EQ(Summary("Stopped: "), "Stopped: interrupted");
  EXPECT_LE(runEnd - runStart, 1100u);
}

TEST_F(OrvixOnSimulatedDesktop, OnATerminalAutoPlayKeepsOneStatusLine) {
  scene.OpenGame();
  scene.WriteSettings(kQuickSettings);
  ASSERT_EQ(RunAutoPlay({"--minutes", "0.25"}, /*onTerminal=*/true), 0);
  const std::string out = scene.Out();
  // Everything before the summary is the redrawn status line and the notes above it.
  const std::string live = out.substr(0, out.find("Spins: "));
  std::size_t redraws = 0;
  for (std::size_t at = live.find("\r\x1b[K"); at != std::string::npos; at = live.find("\r\x1b[K", at + 1)) ++redraws;
  EXPECT_GE(redraws, 15u);
  EXPECT_NE(live.find("Playing...  state XXX3."), std::string::npos);
  EXPECT_NE(live.find("00:00:14"), std::string::npos) << "the time goes on in the line";
  std::istringstream lines(live);
  std::string line;
  int fullLines = 0;
  while (std::getline(lines, line)) ++fullLines;
  // The notes: AutoPlay started, stopped; the cleared line before the summary.
  EXPECT_LE(fullLines, 3);
  EXPECT_EQ(out.substr(out.size() - std::string("Stopped: the minutes of --minutes are over\n").size()),
            "Stopped: the minutes of --minutes are over\n");
}

TEST_F(OrvixOnSimulatedDesktop, IntoAPipeAutoPlayPrintsOneLinePerEvent) {
  scene.OpenGame();
  scene.WriteSettings(kQuickSettings);
  ASSERT_EQ(RunAutoPlay({"--minutes", "0.25"}, /*onTerminal=*/false), 0);
  const std::string out = scene.Out();
  EXPECT_EQ(out.find('\r'), std::string::npos);
  EXPECT_EQ(out.find("\x1b"), std::string::npos);
  EXPECT_NE(out.find("] AutoPlay started\n"), std::string::npos);
  EXPECT_NE(out.find("] state XXX3.\n"), std::string::npos);
  EXPECT_NE(out.find("] state ...3.\n"), std::string::npos) << "the reels turning";
  EXPECT_NE(out.find("] Playing...\n"), std::string::npos);
  EXPECT_NE(out.find("] spins 1, best "), std::string::npos);
  EXPECT_NE(out.find("[00:00:15] stopped: the minutes of --minutes are over\n"), std::string::npos);
  // Every line before the summary is stamped.
  std::istringstream lines(out.substr(0, out.find("Spins: ")));
  std::string line;
  while (std::getline(lines, line)) EXPECT_TRUE(std::regex_match(line, std::regex("\\[\\d\\d:\\d\\d:\\d\\d\\] .+"))) << line;
}

TEST_F(OrvixOnSimulatedDesktop, ScanPrintsWhatTheScanReportCodeGivesForTheSameScene) {
  scene.OpenGame(FrontEndScene::Config(2));
  ASSERT_EQ(scene.Run({"scan"}), 0) << scene.Err();
  const std::string printed = scene.Out();

  // The same scene again, scanned by the report code as orvix-scan runs it.
  FrontEndScene again;
  again.OpenGame(FrontEndScene::Config(2));
  linuxapp::EmbeddedTemplates builtIn;
  UserTemplates templates(builtIn, linuxapp::TemplatesFolder(scene.ConfigFolder()));
  GameScreen game(again.sim, templates);
  const scan::ScanOutcome outcome = scan::RunScan(game, again.sim, templates, scan::ScanOptions{});
  EXPECT_EQ(printed, outcome.json + "\n");
  EXPECT_EQ(scene.Err(), "");

  // And what it says is the game's truth.
  const Point a = SimBrowserGame::AnchorInWindow();
  EXPECT_NE(printed.find("\"located\":true"), std::string::npos);
  EXPECT_NE(printed.find("\"anchor\":[" + std::to_string(a.x) + "," + std::to_string(a.y) + "]"), std::string::npos);
  EXPECT_NE(printed.find("\"state\":\"XXX2.\""), std::string::npos);
  EXPECT_NE(printed.find("\"bet\":2,"), std::string::npos);
  EXPECT_NE(printed.find("\"tokens\":1000,"), std::string::npos);
  const Point spin = SpinPoint(a);
  EXPECT_NE(printed.find("\"buttonPoints\":[[" + std::to_string(spin.x) + "," + std::to_string(spin.y) + "]"),
            std::string::npos);
}

TEST_F(OrvixOnSimulatedDesktop, ScanCutsATemplateIntoTheTemplatesFolder) {
  scene.OpenGame();
  const Point a = SimBrowserGame::AnchorInWindow();
  // Template 998 is 7 x 23 with its centre on the anchor.
  const std::string x = std::to_string(a.x - 3), y = std::to_string(a.y - 11);
  ASSERT_EQ(scene.Run({"scan", "--cut", "998", x, y}), 0) << scene.Err();
  const std::string file = scene.ConfigFolder() + "/templates/998.bmp";
  EXPECT_NE(scene.Out().find("\"cut\":{\"template\":998,\"at\":[" + x + "," + y + "],\"file\":\"" + file +
                             "\",\"saved\":true"),
            std::string::npos)
      << scene.Out();
  EXPECT_EQ(scene.Err(), "orvix scan: saved " + file + "\n");
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
  // The next scan takes it in place of the built-in one.
  ASSERT_EQ(scene.Run({"scan"}), 0);
  EXPECT_NE(scene.Out().find("\"replaced\":[998]"), std::string::npos) << scene.Out();
}

void ShareTheMonitorOnly(FrontEndScene& scene);

// The saved snapshot is the window's outer rectangle taken inclusively, as
// the cycle takes it, but only what lies on the screen: a shared monitor is
// saved at the screen's own size, without a black column and row past it.
TEST_F(OrvixOnSimulatedDesktop, ScanSavesWhatOfTheSnapshotIsOnTheScreen) {
  const WindowRect window = FrontEndScene::kGameRect;
  struct Case {
    const char* what;
    bool monitorOnly;
    WindowRect shown;  // the screen rectangle the saved picture shows
  } cases[] = {
      {"the game's window", false, {window.left, window.top, window.right + 1, window.bottom + 1}},
      {"a shared monitor (1920 x 1080)", true, {0, 0, 1920, 1080}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrontEndScene scene;
    scene.OpenGame();
    if (c.monitorOnly) ShareTheMonitorOnly(scene);
    ScratchDirectory folder;
    const std::string file = folder.File("seen.bmp");
    ASSERT_EQ(scene.Run({"scan", "--snapshot", file}), 0) << scene.Err();
    CxImage saved;
    ASSERT_TRUE(LoadBmpFile(file, saved)) << file;
    ASSERT_EQ(saved.GetWidth(), static_cast<std::uint32_t>(c.shown.Width()));
    ASSERT_EQ(saved.GetHeight(), static_cast<std::uint32_t>(c.shown.Height()));
    // Its last row and column are the screen's there (the outlines lie inside the game).
    CxImage screen;
    ASSERT_TRUE(scene.sim.CaptureScreen(PixelArea{c.shown.left, c.shown.top, c.shown.right - 1, c.shown.bottom - 1},
                                        screen));
    const std::uint32_t w = saved.GetWidth(), h = saved.GetHeight();
    EXPECT_EQ(std::memcmp(saved.Row(h - 1), screen.Row(h - 1), 3 * w), 0) << "the last row";
    for (std::uint32_t y = 0; y < h; ++y)
      ASSERT_EQ(std::memcmp(saved.Row(y) + 3 * (w - 1), screen.Row(y) + 3 * (w - 1), 3), 0)
          << "the last column, row " << y;
  }
}

TEST_F(OrvixOnSimulatedDesktop, ScanWithoutTheGameExplainsWhy) {
  EXPECT_EQ(scene.Run({"scan"}), 0);
  EXPECT_NE(scene.Out().find("\"window\":null"), std::string::npos);
  EXPECT_NE(scene.Out().find("\"explain\":["), std::string::npos);
  EXPECT_EQ(scene.Err().rfind("orvix scan: ", 0), 0u);
}

}  // namespace

namespace {

// A desktop shared whole through the portal: no window list, the monitor in
// front, the browser known from what runs.
void ShareTheMonitorOnly(FrontEndScene& scene) {
  scene.sim.listsWindows = false;
  scene.sim.monitorBrowser = scene.browser->Window();
  scene.sharingStopped = false;
}

TEST_F(OrvixOnSimulatedDesktop, OnASharedMonitorAutoPlayPlaysUntilTheSharingIsStopped) {
  SimBrowserGame& game = scene.OpenGame();
  ShareTheMonitorOnly(scene);
  scene.WriteSettings(kQuickSettings);
  std::uint32_t stoppedAt = 0;
  std::size_t clicksWhenStopped = 0;
  scene.After(30000, [&] {
    stoppedAt = scene.sim.TickCount();
    clicksWhenStopped = game.Clicks().size();
    scene.sharingStopped = true;
    scene.sim.displayGone = true;
  });
  scene.After(120000, [&] { scene.interrupted = true; });  // a safeguard only
  ASSERT_EQ(RunAutoPlay({}), 0) << scene.Err();
  EXPECT_EQ(Summary("Stopped: "), "Stopped: the screen sharing was stopped");
  EXPECT_GT(SpinsInSummary(), 0);
  EXPECT_LE(runEnd - stoppedAt, 1000u);
  EXPECT_EQ(game.Clicks().size(), clicksWhenStopped);
  for (const SimBrowserGame::Click& click : game.Clicks()) EXPECT_NE(click.button, -1) << PointText(click.windowPoint);
  EXPECT_TRUE(scene.sim.KeyEvents().empty()) << "no keys on a desktop that cannot tell where they go";
}

// Zoomed in by the user: nothing is sent, the user is told the keys, and the
// game is played once they have pressed them.
TEST_F(OrvixOnSimulatedDesktop, OnASharedMonitorTheZoomKeysAreTheUsersAndPlayFollowsThem) {
  SimBrowserGame& game = scene.OpenGame();
  game.SetZoom(110);
  ShareTheMonitorOnly(scene);
  scene.WriteSettings(kQuickSettings);
  scene.After(8000, [&] { game.SetZoom(100); });  // the user's Ctrl+0
  scene.After(40000, [&] { scene.interrupted = true; });
  ASSERT_EQ(RunAutoPlay({}), 0) << scene.Err();
  EXPECT_NE(scene.Out().find("press Ctrl+0 in the browser that shows the game (this desktop lets no program send "
                             "keys to another's window); waiting for the game at its own size"),
            std::string::npos)
      << scene.Out();
  EXPECT_GT(SpinsInSummary(), 0);
  EXPECT_TRUE(scene.sim.KeyEvents().empty());

  FrontEndScene scanned;
  scanned.OpenGame().SetZoom(110);
  ShareTheMonitorOnly(scanned);
  ASSERT_EQ(scanned.Run({"scan", "--cycles", "40", "--interval", "150"}), 0) << scanned.Err();
  EXPECT_NE(scanned.Out().find("\"located\":false"), std::string::npos) << scanned.Out();
  EXPECT_NE(scanned.Out().find("\"zoomKeysForUser\":\"Ctrl+0\""), std::string::npos) << scanned.Out();
  EXPECT_NE(scanned.Out().find("\"advice\":\"This desktop does not tell which window has the keyboard, so no keys "
                               "were sent: press Ctrl+0 in the browser that shows the game.\""),
            std::string::npos)
      << scanned.Out();
  EXPECT_TRUE(scanned.sim.KeyEvents().empty());
}

}  // namespace
