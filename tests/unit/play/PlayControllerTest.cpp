// The play controller on the simulated desktop with the reference game: its
// timers, its commands and every rule that stops AutoPlay, in virtual time.
#include <gtest/gtest.h>

#include "play/ButtonIndex.h"
#include "play/GameAnswerRule.h"
#include "tests/support/PlayScene.h"

using namespace orvix;
using namespace orvix::testing;

namespace {

class PlayControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.controller.Start(); }

  // Opens the game, lets the search timer find it, and starts AutoPlay.
  void StartAutoPlay(refgame::GameModel::Config config = PlayScene::Config()) {
    scene.OpenGame(config);
    ASSERT_TRUE(scene.RunUntilLocated());
    scene.controller.OnAutoPlay();
    ASSERT_TRUE(scene.Running());
  }
  // Clicks the game received, as button indices (-1: no button).
  std::vector<int> GameClicks() const {
    std::vector<int> out;
    for (const auto& c : scene.browser->Clicks()) out.push_back(c.button);
    return out;
  }

  OptionsGuard guard;
  PlayScene scene;
  SimDesktop& sim = scene.sim;
  SimPlayWindow& window = scene.window;
  PlayController& controller = scene.controller;
};

TEST_F(PlayControllerTest, StartUpWritesTheCountsAndStartsTheSearchAndClockDelay) {
  EXPECT_EQ(window.panes[2], "Spins: 0");
  EXPECT_EQ(window.panes[3], "Best: 0");
  EXPECT_EQ(window.TimerPeriod(kSearchTimer), 500u);
  EXPECT_EQ(window.TimerPeriod(kClockDelayTimer), 60000u);
  EXPECT_TRUE(CurrentPlayFlags().idle);
  EXPECT_TRUE(CurrentPlayFlags().sequenceDone);
  EXPECT_FALSE(CurrentPlayFlags().clock);
}

TEST_F(PlayControllerTest, AutoPlayCannotStartWithoutTheGame) {
  window.RunFor(2000);
  EXPECT_EQ(window.panes[0], "Game Not Found");
  controller.OnAutoPlay();
  EXPECT_FALSE(scene.Running());
  EXPECT_EQ(window.lookChanges, 0);
  EXPECT_FALSE(window.autoPlayLook);
  EXPECT_TRUE(window.IsTimerSet(kSearchTimer));
  EXPECT_FALSE(window.IsTimerSet(kAutoPlayTimer));
  EXPECT_EQ(sim.CursorPos(), PlayScene::kOnAutoPlayButton);
  window.RunFor(2000);
  EXPECT_EQ(window.panes[0], "Game Not Found");
}

TEST_F(PlayControllerTest, TheSearchTimerSaysWhatItFinds) {
  window.RunFor(600);
  EXPECT_EQ(window.panes[0], "Game Not Found");
  // A browser window without the game: searching, in small letters while its zoom reset is due.
  const WindowId browser = sim.AddWindow(SimBrowserGame::kClassName, "New Tab - Google Chrome", WindowRect{40, 30, 660, 580});
  sim.SetForegroundWindow(browser);
  window.RunFor(600);
  EXPECT_EQ(window.panes[0], "searching for game area");
  window.RunFor(3500);
  EXPECT_EQ(window.panes[0], "Searching for game area");
  sim.Close(browser);
  scene.OpenGame();
  EXPECT_TRUE(window.RunUntil([&] { return window.panes[0] == "Monitoring game..."; }, 10000));
  EXPECT_EQ(window.shownState, "XXX1.");
  // The search timer keeps its 500 ms from the end of each of its runs.
  const auto runs = scene.RunsOf(kSearchTimer);
  ASSERT_GE(runs.size(), 3u);
  for (std::size_t i = 1; i < runs.size(); ++i) EXPECT_EQ(runs[i].start - runs[i - 1].end, 500u);
}

TEST_F(PlayControllerTest, AnOpenBugReportWindowPausesTheSearch) {
  const WindowId report = sim.AddWindow("libBRDlg", "Send Bug Report", WindowRect{700, 600, 1000, 800});
  scene.OpenGame();
  window.RunFor(10000);
  EXPECT_FALSE(scene.game.IsLocated());
  EXPECT_EQ(window.panes[0], "");
  EXPECT_GE(scene.RunsOf(kSearchTimer).size(), 19u);  // the timer keeps running
  sim.Close(report);
  EXPECT_TRUE(window.RunUntil([&] { return window.panes[0] == "Monitoring game..."; }, 10000));
}

TEST_F(PlayControllerTest, MonitoringMarksTheNextPressOnlyWithAlwaysHint) {
  Options().EditValue = 3;
  scene.OpenGame();
  ASSERT_TRUE(scene.RunUntilLocated());
  window.RunFor(1000);
  EXPECT_EQ(window.shownState, "XXX1.");
  EXPECT_EQ(window.marks, 0);
  Options().AlwaysHint = true;  // read at the moment of use
  window.RunFor(600);
  EXPECT_GE(window.marks, 1);
  EXPECT_EQ(window.markedPresses, (PressList{1, 1, 0}));
  EXPECT_EQ(window.panes[0], "Monitoring game...");
  EXPECT_TRUE(GameClicks().empty());
}

TEST_F(PlayControllerTest, AutoPlayStartsAndStopsItsTimers) {
  struct Case {
    std::int32_t playTime;
    std::uint32_t playTimeMs;  // 0: no play time timer
  } cases[] = {{0, 3600000}, {1, 7200000}, {2, 14400000}, {3, 28800000}, {4, 57600000}, {5, 86400000}, {6, 0}};
  scene.OpenGame();
  ASSERT_TRUE(scene.RunUntilLocated());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playTime);
    Options().PlayTime = c.playTime;
    Options().AlwaysPlayAgain = false;
    sim.SetCursor(PlayScene::kOnAutoPlayButton);
    controller.OnAutoPlay();
    EXPECT_TRUE(scene.Running());
    EXPECT_TRUE(window.autoPlayLook);
    EXPECT_EQ(sim.CursorPos(), (Point{1650, 941}));  // 25 pixels up
    EXPECT_FALSE(window.IsTimerSet(kSearchTimer));
    EXPECT_EQ(window.TimerPeriod(kAutoPlayTimer), 500u);
    EXPECT_EQ(window.TimerPeriod(kClockTimer), 1000u);
    EXPECT_EQ(window.TimerPeriod(kFrontTimer), 500u);
    EXPECT_EQ(window.IsTimerSet(kPlayTimeTimer), c.playTimeMs != 0);
    if (c.playTimeMs) {
      EXPECT_EQ(window.TimerPeriod(kPlayTimeTimer), c.playTimeMs);
    }
    // A chosen play time ends play only through AlwaysPlayAgain, so it is turned on.
    EXPECT_EQ(Options().AlwaysPlayAgain, c.playTime < 6);

    controller.OnAutoPlay();  // its button again
    EXPECT_FALSE(scene.Running());
    EXPECT_FALSE(window.autoPlayLook);
    EXPECT_EQ(window.TimerPeriod(kSearchTimer), 500u);
    for (int id : {kAutoPlayTimer, kPlayTimeTimer, kClockTimer, kFrontTimer}) EXPECT_FALSE(window.IsTimerSet(id)) << id;
  }
}

TEST_F(PlayControllerTest, AutoPlayPlaysAtTheChosenBetAndStopsByItsButton) {
  Options().EditValue = 3;
  StartAutoPlay();
  EXPECT_TRUE(window.RunUntil([&] { return scene.browser->Model().SpinsPlayed() >= 3; }, 60000));
  EXPECT_TRUE(window.panes[0] == "Playing..." || window.panes[0] == "Waiting...") << window.panes[0];
  for (const std::string& line : scene.browser->Log()) {
    if (line.rfind("spin ", 0) == 0) {
      EXPECT_EQ(line.substr(0, 10), "spin bet=3") << line;
    }
  }
  for (int button : GameClicks()) EXPECT_NE(button, -1);
  EXPECT_EQ(GameClicks().front(), kButtonBetOne);

  window.After(10, [&] { controller.OnAutoPlay(); });
  window.RunFor(20);
  EXPECT_FALSE(scene.Running());
  const std::size_t clicks = GameClicks().size();
  window.RunFor(10000);
  EXPECT_EQ(GameClicks().size(), clicks);
  EXPECT_EQ(window.panes[0], "Monitoring game...");
}

TEST_F(PlayControllerTest, StepsComePlaySpeedTimes301MsApartFromTheEndOfEach) {
  // The speed is read at each step; one outside 1..10 counts as the settings file reads it, as 7.
  struct Case {
    std::int32_t speed;
    std::uint32_t apartMs;
  } cases[] = {{7, 2107}, {0, 2107}, {11, 2107}, {1, 301}, {10, 3010}};
  StartAutoPlay();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    Options().PlaySpeed = c.speed;
    window.RunFor(3100);  // the step armed at the former speed
    scene.runs.clear();
    window.RunFor(20000);
    const auto runs = scene.RunsOf(kAutoPlayTimer);
    ASSERT_GE(runs.size(), 5u);
    for (std::size_t i = 1; i < runs.size(); ++i) EXPECT_EQ(runs[i].start - runs[i - 1].end, c.apartMs);
  }
}

TEST_F(PlayControllerTest, ClosingTheGameWindowStopsAutoPlay) {
  StartAutoPlay();
  window.RunFor(3000);
  ASSERT_TRUE(scene.Running());
  sim.Close(scene.browser->Window());
  EXPECT_TRUE(window.RunUntil([&] { return !scene.Running(); }, 5000));
  EXPECT_FALSE(window.autoPlayLook);
  EXPECT_TRUE(window.IsTimerSet(kSearchTimer));
  window.RunFor(1500);
  EXPECT_EQ(window.panes[0], "Game Not Found");
}

TEST_F(PlayControllerTest, AFailedCaptureIsACycleThatFoundNothingAndNothingIsClicked) {
  Options().EditValue = 3;
  StartAutoPlay();
  // Every capture fails from the first step on; the failed copies still hold the whole game.
  sim.SetCaptureFails(true);
  window.RunFor(5000);
  EXPECT_GE(scene.RunsOf(kAutoPlayTimer).size(), 5u);
  EXPECT_TRUE(GameClicks().empty());
  EXPECT_FALSE(scene.game.IsLocated());
  EXPECT_EQ(window.shownState, std::string(250, '.'));
  EXPECT_TRUE(scene.Running()) << "the game window is still there";
  // The captures work again: play goes on.
  sim.SetCaptureFails(false);
  EXPECT_TRUE(window.RunUntil([&] { return !GameClicks().empty(); }, 10000));
  EXPECT_EQ(GameClicks().front(), kButtonBetOne);
}

TEST_F(PlayControllerTest, AFailedCaptureGivesPlayHintNothingToPress) {
  scene.OpenGame();
  ASSERT_TRUE(scene.RunUntilLocated());
  sim.SetCaptureFails(true);
  controller.OnPlayHint();
  EXPECT_TRUE(GameClicks().empty());
  EXPECT_EQ(window.shownState, std::string(250, '.'));
  EXPECT_FALSE(scene.game.IsLocated());
  EXPECT_TRUE(scene.game.HasGameWindow()) << "the window was found; only its picture is missing";
}

TEST_F(PlayControllerTest, WithoutPlayAgainItStopsAfterTheFirstStepThatFindsTheMachineReady) {
  Options().AlwaysPlayAgain = false;
  Options().PlayTime = 6;
  Options().EditValue = 2;
  StartAutoPlay();
  EXPECT_TRUE(window.RunUntil([&] { return !scene.Running(); }, 5000));
  // That step still played its presses: the bet to 2 and a spin.
  EXPECT_EQ(GameClicks(), (std::vector<int>{kButtonBetOne, kButtonSpin}));
  EXPECT_EQ(window.shownState, "XXX1.");
  EXPECT_EQ(scene.RunsOf(kAutoPlayTimer).size(), 1u);
  EXPECT_FALSE(Options().AlwaysPlayAgain);
}

TEST_F(PlayControllerTest, EachRuleReadsItsOwnPositionsOfTheStateString) {
  // A machine at the top bet that keeps some of its controls dark there. "Playing..."
  // needs positions 0, 1 and 2 all 'X'; without play again AutoPlay stops after a
  // step that read 'X' at position 1, whatever positions 0 and 2 show.
  struct Case {
    std::array<bool, 3> litAtTopBet;
    const char* state;
    const char* pane;
    bool stops;
  } cases[] = {
      {{true, true, true}, "XXX5.", "Playing...", true},  {{false, true, true}, ".XX5.", "Waiting...", true},
      {{true, false, true}, "X.X5.", "Waiting...", false}, {{true, true, false}, "XX.5.", "Waiting...", true},
      {{false, true, false}, ".X.5.", "Waiting...", true}, {{true, false, false}, "X..5.", "Waiting...", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    OptionsGuard caseGuard;
    Options().AlwaysPlayAgain = false;
    Options().PlayTime = 6;
    PlayScene s;
    s.controller.Start();
    refgame::GameModel::Config config = PlayScene::Config();
    config.startBet = 5;
    config.litAtTopBet = c.litAtTopBet;
    s.OpenGame(config);
    ASSERT_TRUE(s.RunUntilLocated());
    s.controller.OnAutoPlay();
    ASSERT_TRUE(s.window.RunUntil([&] { return !s.RunsOf(kAutoPlayTimer).empty(); }, 2000)) << "the first step";
    EXPECT_EQ(s.window.shownState, c.state);
    EXPECT_EQ(s.window.panes[0], c.pane);
    EXPECT_EQ(!s.Running(), c.stops);
    if (c.stops) continue;
    s.window.RunFor(5000);
    EXPECT_TRUE(s.Running());
    EXPECT_EQ(s.window.shownState, c.state);
  }
}

TEST_F(PlayControllerTest, AutoPlayStoppedMidStepIsNotStartedAgainByTheStepsOwnStopRules) {
  // The step reads 'X' at position 1 without play again, so its end would stop
  // AutoPlay; the user has stopped it already, during the step's first pause.
  Options().AlwaysPlayAgain = false;
  Options().PlayTime = 6;
  Options().EditValue = 3;    // bet one twice, then spin
  Options().PlaySpeed = 10;   // 1000 ms pauses
  StartAutoPlay();
  const int looks = window.lookChanges;
  window.After(500 + 100, [&] { controller.OnAutoPlay(); });
  window.RunFor(600 + 1000);
  EXPECT_EQ(scene.RunsOf(kAutoPlayTimer).size(), 1u);
  EXPECT_FALSE(scene.Running());
  EXPECT_EQ(window.lookChanges, looks + 1) << "stopped once, not started again";
  EXPECT_FALSE(window.autoPlayLook);
  EXPECT_FALSE(window.IsTimerSet(kAutoPlayTimer));
  EXPECT_FALSE(window.IsTimerSet(kFrontTimer));
  EXPECT_TRUE(window.IsTimerSet(kSearchTimer));
  EXPECT_EQ(GameClicks(), (std::vector<int>{kButtonBetOne})) << "the presses after the stop are dropped";
  window.RunFor(10000);
  EXPECT_FALSE(scene.Running());
  EXPECT_EQ(GameClicks().size(), 1u);
}

TEST_F(PlayControllerTest, EachReEntryGuardRefusesWithItsFlagClear) {
  // Each case clears one flag, as a reading or a click sequence under way in a
  // pause leaves it, with every other condition of the command met.
  enum class Command { ShowHint, PlayHint, MonitorStep, AutoPlayStep };
  struct Case {
    const char* what;
    Command command;
    bool idle;
    bool sequenceDone;
  } cases[] = {
      {"Show Hint while a reading is under way", Command::ShowHint, false, true},
      {"Show Hint while a click sequence is under way", Command::ShowHint, true, false},
      {"Play Hint while a reading is under way", Command::PlayHint, false, true},
      {"the monitor step while a reading is under way", Command::MonitorStep, false, true},
      {"the AutoPlay step while a reading is under way", Command::AutoPlayStep, false, true},
      {"the AutoPlay step while a click sequence is under way", Command::AutoPlayStep, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OptionsGuard caseGuard;
    Options().AlwaysHint = true;
    Options().EditValue = 3;
    PlayScene s;
    s.controller.Start();
    s.OpenGame();
    ASSERT_TRUE(s.RunUntilLocated());
    if (c.command == Command::AutoPlayStep) {
      s.controller.OnAutoPlay();
      ASSERT_TRUE(s.Running());
    }
    s.window.shownState.clear();
    const int marks = s.window.marks;
    PlayFlags& flags = CurrentPlayFlags();
    flags.idle = c.idle;
    flags.sequenceDone = c.sequenceDone;
    switch (c.command) {
      case Command::ShowHint: s.controller.OnShowHint(); break;
      case Command::PlayHint: s.controller.OnPlayHint(); break;
      case Command::MonitorStep: s.window.RunUntil(s.window.TimerDue(kSearchTimer)); break;
      case Command::AutoPlayStep: s.window.RunUntil(s.window.TimerDue(kAutoPlayTimer)); break;
    }
    EXPECT_EQ(s.window.marks, marks) << "no press marked";
    EXPECT_EQ(s.window.shownState, "") << "no state shown";
    EXPECT_TRUE(s.browser->Clicks().empty());
    EXPECT_EQ(CurrentPlayFlags().idle, c.idle) << "the flags are the step's under way";
    EXPECT_EQ(CurrentPlayFlags().sequenceDone, c.sequenceDone);
    EXPECT_EQ(CurrentPlayFlags().running, c.command == Command::AutoPlayStep);
  }
}

TEST_F(PlayControllerTest, ShowHintDuringAStoppedPlayHintsWaitShowsNothing) {
  scene.OpenGame();
  ASSERT_TRUE(scene.RunUntilLocated());
  const int marks = window.marks;
  // AutoPlay pressed in the wait clears the running flag; the hint's sequence is still under way.
  window.After(100, [&] { controller.OnAutoPlay(); });
  window.After(200, [&] { controller.OnShowHint(); });
  controller.OnPlayHint();
  EXPECT_EQ(window.marks, marks);
  EXPECT_TRUE(GameClicks().empty());
}

TEST_F(PlayControllerTest, NoMonitorStepDuringAStoppedAutoPlayStepsPause) {
  Options().AlwaysHint = true;
  Options().EditValue = 3;   // bet one twice, then spin
  Options().PlaySpeed = 10;  // 1000 ms pauses
  StartAutoPlay();
  const int marks = window.marks;
  scene.runs.clear();
  // Stopped 100 ms into the first step's first pause: the search timer comes back
  // 500 ms later, while the step is still in that pause.
  window.After(500 + 100, [&] { controller.OnAutoPlay(); });
  ASSERT_TRUE(window.RunUntil([&] { return !scene.RunsOf(kAutoPlayTimer).empty(); }, 3000)) << "the step's end";
  ASSERT_FALSE(scene.Running());
  const auto searches = scene.RunsOf(kSearchTimer);
  ASSERT_EQ(searches.size(), 1u) << "a search tick within the pause";
  EXPECT_LT(searches[0].start, scene.RunsOf(kAutoPlayTimer)[0].end);
  EXPECT_EQ(window.marks, marks) << "no hint over a reading under way";
  window.RunUntil(window.TimerDue(kSearchTimer));
  EXPECT_EQ(window.marks, marks + 1) << "the next search tick after the step monitors again";
}

TEST_F(PlayControllerTest, TheHourOfPlayTimeEndsPlayAtTheNextReadyMachine) {
  Options().PlayTime = 0;
  Options().AlwaysPlayAgain = false;
  Options().PlaySpeed = 10;
  scene.keepRuns = false;
  window.recordFired = false;
  // Long turns of the reels keep the hour to a few hundred pictures.
  StartAutoPlay(PlayScene::Config(60000, 100000));
  scene.browser->SetStillReels(true);
  const std::uint32_t start = sim.TickCount();
  EXPECT_TRUE(Options().AlwaysPlayAgain);
  bool playTimeSeen = false;
  std::uint32_t playTimeAt = 0;
  std::string stateAtStop;
  scene.afterTimer = [&](int id) {
    if (id == kPlayTimeTimer) {
      playTimeSeen = true;
      playTimeAt = sim.TickCount();
      EXPECT_FALSE(Options().AlwaysPlayAgain);
    }
    if (id == kAutoPlayTimer && !scene.Running() && stateAtStop.empty()) stateAtStop = window.shownState;
  };
  EXPECT_TRUE(window.RunUntil([&] { return !scene.Running(); }, 3600000 + 90000));
  ASSERT_TRUE(playTimeSeen);
  EXPECT_EQ(playTimeAt - start, 3600000u);
  EXPECT_GE(sim.TickCount() - start, 3600000u);
  EXPECT_EQ(stateAtStop.substr(1, 1), "X");
  EXPECT_GE(scene.browser->Model().SpinsPlayed(), 55);
}

TEST_F(PlayControllerTest, HoldingThePrimaryButtonStopsAutoPlay) {
  struct Case {
    const char* what;
    bool swapped;
    Point cursor;       // where the button is held
    int moveAtMs;       // a move while it is held, ms after the press (-1: none)
    int moveBy;         // pixels to the right
    bool stops;
  } cases[] = {
      {"held still", false, {900, 900}, -1, 0, true},
      {"held still, buttons swapped", true, {900, 900}, -1, 0, true},
      {"a move of 10 pixels while held", false, {900, 900}, 2000, 10, true},
      {"a move of 20 pixels while held restarts the count", false, {900, 900}, 2000, 20, true},
      {"a move of 15 pixels while held", false, {900, 900}, 2000, 15, true},
      {"a move of 16 pixels while held restarts the count", false, {900, 900}, 2000, 16, true},
      {"held on the AutoPlay button", false, PlayScene::kOnAutoPlayButton, -1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OptionsGuard caseGuard;
    PlayScene s;
    s.controller.Start();
    s.OpenGame();
    ASSERT_TRUE(s.RunUntilLocated());
    s.controller.OnAutoPlay();
    s.window.RunFor(2000);
    ASSERT_TRUE(s.Running());
    s.sim.SetCursor(c.cursor);
    s.sim.SetSwapButtons(c.swapped);
    s.sim.SetUserKeyDown(c.swapped ? kVkRButton : kVkLButton, true);
    const std::uint32_t pressedAt = s.sim.TickCount();
    if (c.moveAtMs >= 0)
      s.window.After(c.moveAtMs, [&s, &c] { s.sim.SetCursor(Point{c.cursor.x + c.moveBy, c.cursor.y}); });
    std::vector<std::uint32_t> ticks;  // AutoPlay ticks after the press
    s.afterTimer = [&](int id) {
      if (id == kAutoPlayTimer) ticks.push_back(s.sim.TickCount());
    };
    s.window.RunUntil([&] { return !s.Running(); }, 16000);
    EXPECT_EQ(!s.Running(), c.stops);
    if (!c.stops) continue;
    // The count runs from the first tick that found the button down (the cursor has
    // moved since the rule last recorded it), or from the first tick after a move
    // of more than 15 pixels; the first tick 3000 ms after that stops AutoPlay.
    ASSERT_GE(ticks.size(), 2u);
    std::uint32_t countFrom = ticks.front();
    if (c.moveBy > 15)
      for (std::uint32_t t : ticks)
        if (t - pressedAt >= static_cast<std::uint32_t>(c.moveAtMs)) {
          countFrom = t;
          break;
        }
    EXPECT_GE(ticks.back() - countFrom, 3000u);
    EXPECT_LT(ticks[ticks.size() - 2] - countFrom, 3000u);
    // While the button is held the click sequence clicks nothing.
  }
}

TEST_F(PlayControllerTest, HoldToStopTakesAHoldOfThreeThousandMilliseconds) {
  struct Case {
    std::uint32_t heldMs;  // from the first tick that found the button down to the next tick
    bool stops;
  } cases[] = {{2999, false}, {3000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heldMs);
    OptionsGuard caseGuard;
    Options().PlaySpeed = 9;  // ticks 2709 ms apart while the button is held: no clicks, no step time
    PlayScene s;
    s.controller.Start();
    s.OpenGame();
    ASSERT_TRUE(s.RunUntilLocated());
    s.controller.OnAutoPlay();
    s.window.RunFor(1000);
    ASSERT_TRUE(s.Running());
    s.sim.SetCursor(Point{900, 900});
    s.sim.SetUserKeyDown(kVkLButton, true);
    std::vector<std::uint32_t> ticks;  // AutoPlay ticks after the press
    s.afterTimer = [&](int id) {
      if (id == kAutoPlayTimer) ticks.push_back(s.sim.TickCount());
    };
    ASSERT_TRUE(s.window.RunUntil([&] { return !ticks.empty(); }, 5000)) << "a tick that finds the button down";
    ASSERT_TRUE(s.Running());
    // That tick recorded the cursor, which had moved, so the count runs from it.
    const std::uint32_t countFrom = ticks.front();
    ASSERT_EQ(s.window.TimerDue(kAutoPlayTimer), countFrom + 2709);
    // The next tick comes late, as on a busy machine: exactly heldMs after the count began.
    s.window.At(countFrom + 2709, [&s, &c] { s.sim.Advance(c.heldMs - 2709); });
    ASSERT_TRUE(s.window.RunUntil([&] { return ticks.size() == 2; }, 5000)) << "the late tick";
    EXPECT_EQ(ticks[1] - countFrom, c.heldMs);
    EXPECT_EQ(!s.Running(), c.stops);
  }
}

TEST_F(PlayControllerTest, ShortHoldsWithATickBetweenNeverStopAutoPlay) {
  StartAutoPlay();
  for (int i = 0; i < 6; ++i) {
    window.After(3000 * i, [&] { sim.SetUserKeyDown(kVkLButton, true); });
    window.After(3000 * i + 2200, [&] { sim.SetUserKeyDown(kVkLButton, false); });
  }
  sim.SetCursor(Point{900, 900});
  window.RunFor(20000);
  EXPECT_TRUE(scene.Running());
}

TEST_F(PlayControllerTest, TheFrontTimerGivesThreeSecondsInAnotherWindow) {
  StartAutoPlay();
  window.RunFor(1200);
  const WindowId game = scene.browser->Window();
  const WindowId other = sim.AddWindow("Notepad", "notes - Notepad", WindowRect{1200, 100, 1500, 400});
  sim.SetForegroundWindow(other);
  // The next front tick finds the game behind, and from it the user has 3000 ms.
  const std::uint32_t graceFrom = window.TimerDue(kFrontTimer);
  EXPECT_LE(graceFrom - sim.TickCount(), 500u);
  window.RunUntil(graceFrom + 2999);
  EXPECT_EQ(sim.ForegroundWindow(), other);
  window.RunUntil(graceFrom + 3000);
  EXPECT_EQ(sim.ForegroundWindow(), game);

  // The grace flag is cleared only when the timer brings the game back. Here the
  // user brings it back first: the grace stays used up, and the next loss lasts
  // only until the next front tick.
  window.RunFor(1000);
  sim.SetForegroundWindow(other);
  const std::uint32_t secondGrace = window.TimerDue(kFrontTimer);
  window.RunUntil(secondGrace);
  EXPECT_EQ(window.TimerDue(kFrontTimer), secondGrace + 3000) << "a grace of its own for the second loss";
  window.RunFor(1000);
  sim.SetForegroundWindow(game);  // back by the user's hand
  window.RunUntil(secondGrace + 3000);  // the grace tick finds the game in front
  EXPECT_EQ(window.TimerDue(kFrontTimer), secondGrace + 3500);
  window.RunFor(200);
  sim.SetForegroundWindow(other);
  window.RunUntil(secondGrace + 3499);
  EXPECT_EQ(sim.ForegroundWindow(), other);
  window.RunUntil(secondGrace + 3500);
  EXPECT_EQ(sim.ForegroundWindow(), game) << "no second grace";
}

TEST_F(PlayControllerTest, TheFrontTimerLeavesTheGameBehindWhileTheButtonIsHeld) {
  StartAutoPlay();
  window.RunFor(1200);
  const WindowId other = sim.AddWindow("Notepad", "notes - Notepad", WindowRect{1200, 100, 1500, 400});
  sim.SetForegroundWindow(other);
  // Held on the AutoPlay button, so that the hold does not stop AutoPlay.
  sim.SetCursor(PlayScene::kOnAutoPlayButton);
  sim.SetUserKeyDown(kVkLButton, true);
  window.RunFor(8000);
  EXPECT_TRUE(scene.Running());
  EXPECT_EQ(sim.ForegroundWindow(), other);
  sim.SetUserKeyDown(kVkLButton, false);
  EXPECT_TRUE(window.RunUntil([&] { return sim.ForegroundWindow() == scene.browser->Window(); }, 4000));
}

TEST_F(PlayControllerTest, TheClockPaneIsSilentInTheFirstMinute) {
  Options().PlaySpeed = 10;
  StartAutoPlay(PlayScene::Config(20000, 100000));
  scene.browser->SetStillReels(true);
  window.RunUntil(window.TimerDue(kClockDelayTimer) - 1);
  EXPECT_EQ(window.paneWrites[1], 0);
  EXPECT_FALSE(CurrentPlayFlags().clock);
  window.RunFor(1001);
  EXPECT_TRUE(CurrentPlayFlags().clock);
  EXPECT_GE(window.paneWrites[1], 1);
  EXPECT_FALSE(window.IsTimerSet(kClockDelayTimer));
  controller.OnAutoPlay();
  const std::string last = window.panes[1];
  window.RunFor(5000);
  EXPECT_EQ(window.panes[1], last);  // the last elapsed time stays

  // Started again once start-up is a minute ago: five seconds later it reads 00:00:05.
  controller.OnAutoPlay();
  window.RunFor(5000);
  EXPECT_EQ(window.panes[1], "00:00:05");
  window.RunFor(62000);
  EXPECT_EQ(window.panes[1], "00:01:07");
}

TEST_F(PlayControllerTest, ElapsedTimeCountsHoursModulo24) {
  struct Case {
    std::uint64_t seconds;
    const char* text;
  } cases[] = {{0, "00:00:00"}, {5, "00:00:05"}, {3599, "00:59:59"}, {3600, "01:00:00"},
               {86399, "23:59:59"}, {86400, "00:00:00"}, {25 * 3600, "01:00:00"}};
  for (const Case& c : cases) EXPECT_EQ(ElapsedText(c.seconds), c.text) << c.seconds;
}

TEST_F(PlayControllerTest, AutoPlayDuringAPlayHintsWaitStopsItAndDoesNotStartAutoPlay) {
  for (int presses : {1, 2}) {
    SCOPED_TRACE(presses);
    OptionsGuard caseGuard;
    PlayScene s;
    s.controller.Start();
    s.OpenGame();
    ASSERT_TRUE(s.RunUntilLocated());
    for (int i = 0; i < presses; ++i) s.window.After(100 + 100 * i, [&s] { s.controller.OnAutoPlay(); });
    s.controller.OnPlayHint();
    EXPECT_TRUE(s.browser->Clicks().empty());
    EXPECT_FALSE(s.Running());
    EXPECT_FALSE(CurrentPlayFlags().singleStep);
    EXPECT_TRUE(CurrentPlayFlags().sequenceDone);
    EXPECT_FALSE(s.window.IsTimerSet(kAutoPlayTimer));
    EXPECT_FALSE(s.window.IsTimerSet(kFrontTimer));
    EXPECT_FALSE(s.window.autoPlayLook);
    EXPECT_EQ(s.window.TimerPeriod(kSearchTimer), 500u);
    s.window.RunFor(5000);
    EXPECT_TRUE(s.browser->Clicks().empty());
  }
}

TEST_F(PlayControllerTest, PlayHintPerformsTheFirstPressOnly) {
  Options().EditValue = 3;
  scene.OpenGame();
  ASSERT_TRUE(scene.RunUntilLocated());
  // Another window in front: Play Hint brings the game forward itself.
  sim.SetForegroundWindow(sim.AddWindow("Notepad", "notes - Notepad", WindowRect{1200, 100, 1500, 400}));
  controller.OnPlayHint();
  EXPECT_EQ(sim.ForegroundWindow(), scene.browser->Window());
  EXPECT_EQ(GameClicks(), (std::vector<int>{kButtonBetOne}));
  EXPECT_EQ(window.shownState, "XXX1.");
  EXPECT_FALSE(scene.Running());
  EXPECT_EQ(window.TimerPeriod(kSearchTimer), 500u);
  EXPECT_EQ(scene.browser->Model().Bet(), 2);
}

TEST_F(PlayControllerTest, ShowHintKeepsTheHintTwoSeconds) {
  Options().AlwaysHint = true;
  Options().EditValue = 3;
  scene.OpenGame();
  ASSERT_TRUE(scene.RunUntilLocated());
  window.RunFor(600);
  const int marks = window.marks;
  controller.OnShowHint();
  EXPECT_EQ(window.marks, marks + 1);
  EXPECT_EQ(window.markedPresses, (PressList{1, 1, 0}));
  EXPECT_EQ(window.TimerPeriod(kSearchTimer), 2000u);
  window.RunFor(1999);
  EXPECT_EQ(window.marks, marks + 1);  // no monitor step has redrawn it
  window.RunFor(1);
  EXPECT_EQ(window.marks, marks + 2);
  EXPECT_TRUE(GameClicks().empty());
}

TEST_F(PlayControllerTest, HintsRefuseWhileAutoPlayRunsOrWithoutTheGame) {
  controller.OnShowHint();
  controller.OnPlayHint();
  EXPECT_EQ(window.marks, 0);
  EXPECT_TRUE(window.IsTimerSet(kSearchTimer));
  StartAutoPlay();
  const int marks = window.marks;
  controller.OnShowHint();
  controller.OnPlayHint();
  EXPECT_EQ(window.marks, marks);
  EXPECT_FALSE(CurrentPlayFlags().singleStep);
  EXPECT_FALSE(window.IsTimerSet(kSearchTimer));
}

TEST_F(PlayControllerTest, SpinsAndBestFollowTheGamesOwnDisplays) {
  Options().EditValue = 1;
  scene.OpenGame(PlayScene::Config(1000, 1000));
  ASSERT_TRUE(scene.RunUntilLocated());
  window.RunFor(1000);
  EXPECT_EQ(window.panes[2], "Spins: 0");
  EXPECT_EQ(window.panes[3], "Best: 0");
  refgame::GameModel& model = scene.browser->Model();
  // Three bells at bet 1 win 20: the tokens go 1000 - 1 + 20.
  model.RigNextSpin({2, 2, 2});
  controller.OnPlayHint();  // a spin, as the user would ask for it
  window.RunFor(2500);
  EXPECT_EQ(model.Tokens(), 1019);
  EXPECT_EQ(window.panes[2], "Spins: 1");
  EXPECT_EQ(window.panes[3], "Best: 20");
  // A spin that loses costs one token and leaves the best.
  model.RigNextSpin({1, 2, 3});
  controller.OnPlayHint();
  window.RunFor(2500);
  EXPECT_EQ(window.panes[2], "Spins: 2");
  EXPECT_EQ(window.panes[3], "Best: 20");
  EXPECT_EQ(scene.controller.Statistics().TokenTotal(), 18);
  // A spin seen only while another window was in front is not counted.
  const WindowId other = sim.AddWindow("Notepad", "notes - Notepad", WindowRect{1200, 100, 1500, 400});
  sim.SetForegroundWindow(other);
  model.PressSpin(sim.TickCount());
  window.RunFor(2500);
  sim.SetForegroundWindow(scene.browser->Window());
  window.RunFor(2000);
  EXPECT_EQ(window.panes[2], "Spins: 2");
  EXPECT_EQ(scene.controller.Statistics().SpinCount(), 2);
}

}  // namespace

TEST_F(PlayControllerTest, ALatePageGetsEachPressOnce) {
  // Steps 301 ms apart read the page before it has drawn the last presses:
  // they must not be made again on the old picture, nor on one from between
  // the clicks of their own list.
  //  - Input lag: a stalled page takes its queued clicks at once, late.
  //  - Picture lag: the game takes each click at once, but the screen shows
  //    its pictures late, each one in turn (a busy compositor). At PlaySpeed 1
  //    the clicks of a list are 100 ms apart and the next step reads 301 ms
  //    after the last: lags from 302 to 500 ms show it the bet between the two
  //    bet-one presses, or the bet set before the spin. Short reels let an
  //    extra press land after the spin, as a spin at another bet.
  enum class Lag { Input, Picture };
  struct Case {
    Lag kind;
    std::uint32_t lagMs;
    std::uint32_t reelMs;
  };
  const Case cases[] = {
      {Lag::Input, 0, 1000},      {Lag::Input, 250, 1000},    {Lag::Input, 700, 1000},
      {Lag::Input, 2000, 1000},   {Lag::Picture, 150, 250},   {Lag::Picture, 350, 250},
      {Lag::Picture, 420, 250},   {Lag::Picture, 480, 250},   {Lag::Picture, 900, 250},
      {Lag::Picture, 2500, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind == Lag::Input ? "input" : "picture") + " lag " + std::to_string(c.lagMs));
    OptionsGuard caseOptions;
    PlayScene s;
    s.controller.Start();
    Options().EditValue = 3;
    s.OpenGame(PlayScene::Config(c.reelMs, 200, 3));  // games of 3 spins, ended by play again
    if (c.kind == Lag::Input) s.browser->SetInputLagMs(c.lagMs);
    else s.browser->SetPictureLagMs(c.lagMs);
    ASSERT_TRUE(s.RunUntilLocated());
    s.controller.OnAutoPlay();
    auto count = [&](const std::string& prefix) {
      int n = 0;
      for (const std::string& line : s.browser->Log()) n += line.rfind(prefix, 0) == 0;
      return n;
    };
    ASSERT_TRUE(s.window.RunUntil([&] { return count("playagain") >= 3; }, 180000));
    int spinClicks = 0, playAgainClicks = 0, offButtons = 0;
    for (const auto& click : s.browser->Clicks()) {
      offButtons += click.button == -1;
      spinClicks += click.button == kButtonSpin;
      playAgainClicks += click.button == kButtonPlayAgain;
    }
    EXPECT_EQ(offButtons, 0) << "clicks where no button was";
    EXPECT_EQ(spinClicks, count("spin ")) << "every spin click started a spin";
    EXPECT_EQ(playAgainClicks, count("playagain"));
    for (const std::string& line : s.browser->Log()) {
      if (line.rfind("spin ", 0) == 0) {
        EXPECT_EQ(line.substr(0, 10), "spin bet=3") << line;
      }
    }
    s.controller.OnAutoPlay();
  }
}

TEST_F(PlayControllerTest, PressesLostOnTheirWayAreMadeAgainAfterThreeSeconds) {
  Options().EditValue = 3;
  scene.OpenGame();
  ASSERT_TRUE(scene.RunUntilLocated());
  scene.browser->LoseClicks(3);  // the whole first list: bet one twice and spin
  std::uint32_t firstListEnd = 0;
  scene.afterTimer = [&](int id) {
    if (id == kAutoPlayTimer && firstListEnd == 0 && scene.game.ClicksMade() > 0) firstListEnd = sim.TickCount();
  };
  controller.OnAutoPlay();
  ASSERT_TRUE(window.RunUntil([&] { return !GameClicks().empty(); }, 10000)) << "play goes on";
  const std::uint32_t retried = sim.TickCount();
  ASSERT_NE(firstListEnd, 0u);
  window.RunFor(1000);
  // Not on the picture the lost list left unchanged, and no later than the first step after the wait.
  EXPECT_GE(retried - firstListEnd, GameAnswerRule::kRetryMs);
  EXPECT_LE(retried - firstListEnd, GameAnswerRule::kRetryMs + 301 + 200);
  EXPECT_EQ(GameClicks(), (std::vector<int>{kButtonBetOne, kButtonBetOne, kButtonSpin}));
  EXPECT_TRUE(window.RunUntil([&] { return scene.browser->Model().SpinsPlayed() >= 2; }, 20000));
}
