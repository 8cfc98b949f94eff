// The real program from dist\ against the game host, end to end: a user's click
// on AutoPlay starts it, the program plays spin after spin at the chosen bet,
// presses play again whenever the game offers it and never clicks beside a
// button; its spin count and best win agree with what the host logged; closing
// the game or holding the mouse button down stops it.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "game/BrowserFrame.h"
#include "platform/win32/ResourceTemplates.h"
#include "platform/win32/Win32Desktop.h"
#include "play/ButtonIndex.h"
#include "screen/GameScreen.h"
#include "tests/support/win32/HostLog.h"
#include "tests/support/win32/OrvixProgram.h"
#include "tests/support/win32/PaneReader.h"
#include "tests/support/win32/ProgramRunner.h"
#include "tests/support/win32/UserMouse.h"
#include "tests/support/win32/WaitFor.h"

namespace orvix::testing {
namespace {

constexpr int kAutoPlayButton = 1003;
constexpr int kPlayHintButton = 1005;  // greyed while AutoPlay runs
constexpr int kStartTokens = 1000;
constexpr int kSpinsToPlay = 20;
// Twenty spins of a second's reels each, on a loaded machine.
constexpr DWORD kPlayingMs = 240000;

// Fastest play; the bet as asked; play again always, no play time.
std::string SettingsFile(bool betMax, int betChoice) {
  std::ostringstream s;
  s << "[SPEED]\r\nPlaySpeed:=1\r\n"
    << "[GENERAL]\r\nAlwaysHint:=1\r\nMinimizeToTray:=0\r\nAlwaysOnTop:=1\r\n"
    << "[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=6\r\nEditValue:=" << betChoice << "\r\nBetMax:=" << betMax
    << "\r\n"
    << "[SOUND]\r\nPlaySoundOnStart2:=0\r\n";
  return s.str();
}

// The game host beside the main window (which opens at the top left); reels of
// a second, so the program sees every spin's reels turning; games of six spins.
std::string HostOptionsFor(const char* playAgainWay) {
  return std::string("--x 250 --y 40 --reel-ms 1000 --spins 6 --seed 11 --tokens ") + std::to_string(kStartTokens) +
         " --play-again " + playAgainWay;
}

bool AutoPlayRunning(const OrvixProgram& program) { return !IsWindowEnabled(program.Control(kPlayHintButton)); }

void SaveScreenArtifact(const std::string& name) { SaveArtifact(CaptureScreen(), name); }

// The program has located the game and is watching it.
::testing::AssertionResult WaitForMonitoring(const OrvixProgram& program) {
  if (WaitUntil([&] { return PaneShows(CaptureClientAsShown(program.Window()), 0, "Monitoring game..."); }))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "waited for \"Monitoring game...\" in the status line";
}

// A user's click on AutoPlay, and the program's answer: Play Hint greyed or back.
::testing::AssertionResult ToggleAutoPlay(const OrvixProgram& program, bool expectRunning) {
  ::testing::AssertionResult clicked = ClickAsUser(program.Control(kAutoPlayButton));
  if (!clicked) return clicked;
  if (WaitUntil([&] { return AutoPlayRunning(program) == expectRunning; })) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "waited for AutoPlay to " << (expectRunning ? "start" : "stop");
}

::testing::AssertionResult WaitForSpins(const GameHostProcess& host, int count, DWORD timeoutMs) {
  if (WaitUntil([&] { return ParseHostLog(host.Log()).Count("spin") >= count; }, timeoutMs))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "waited for " << count << " spins in the host's log:\n" << host.Log();
}

// The button points of the game host's game at its default zoom.
std::array<Point, kButtonCount> HostButtonPoints() {
  win32::Win32Desktop desktop;
  win32::ResourceTemplates templates;
  GameScreen game(desktop, templates);
  const Point anchor = refgame::BrowserFrame::AnchorInWindow();
  game.anchorX = anchor.x;
  game.anchorY = anchor.y;
  game.FillButtonPoints();
  std::array<Point, kButtonCount> points{};
  for (int i = 0; i < kButtonCount; ++i) points[i] = game.buttonPoints[i];
  return points;
}

struct PlayCase {
  const char* name;
  bool betMax;
  int betChoice;
  int betBeforeEachSpin;
  const char* playAgainWay;  // the host's --play-again
};

class AutoPlayEndToEnd : public ::testing::TestWithParam<PlayCase> {
 protected:
  void SetUp() override {
    if (!FileExists(DistDirectory() + "Orvix.exe") || !FileExists(DistDirectory() + "orvix-gamehost.exe"))
      GTEST_SKIP() << "Orvix.exe or orvix-gamehost.exe missing in " << DistDirectory();
  }
};

TEST_P(AutoPlayEndToEnd, AClickOnAutoPlayPlaysTheGameAndTheStatusLineAgreesWithTheHost) {
  const PlayCase& c = GetParam();
  GameHostProcess host(HostOptionsFor(c.playAgainWay));
  ASSERT_NE(host.Window(), nullptr) << host.Log();
  OrvixProgram program(SettingsFile(c.betMax, c.betChoice));
  ASSERT_NE(program.Window(), nullptr) << "waited for the main window";
  ASSERT_TRUE(BringToFront(host.Window()));
  ASSERT_TRUE(WaitForMonitoring(program));

  ASSERT_TRUE(ToggleAutoPlay(program, true));
  ASSERT_TRUE(WaitForSpins(host, kSpinsToPlay, kPlayingMs));
  SaveScreenArtifact(std::string("autoplay-") + c.name);
  ASSERT_TRUE(ToggleAutoPlay(program, false));
  // The program counts a spin when it has seen the reels turning with the game
  // in front; the click on AutoPlay has just put the main window there.
  ASSERT_TRUE(BringToFront(host.Window()));

  // No spin left turning: the log holds the whole game the program played.
  HostLog log;
  ASSERT_TRUE(WaitUntil([&] {
    log = ParseHostLog(host.Log());
    return log.Count("spin") == log.Count("stop");
  })) << "waited for the last reels to stop:\n" << host.Log();

  EXPECT_GE(log.Count("spin"), kSpinsToPlay);
  // Every click hit a button; the spin and bet buttons at their points.
  const std::array<Point, kButtonCount> points = HostButtonPoints();
  for (std::size_t i = 0; i < log.clicks.size(); ++i) {
    SCOPED_TRACE("click " + std::to_string(i));
    const HostClick& click = log.clicks[i];
    EXPECT_NE(click.button, -1) << "a click outside every button";
    if (click.button == kButtonSpin || click.button == kButtonBetOne || click.button == kButtonBetMax) {
      EXPECT_EQ(click.x, points[click.button].x);
      EXPECT_EQ(click.y, points[click.button].y);
    }
  }
  // The bet at the chosen value before each spin; play again whenever offered.
  for (std::size_t i = 0; i < log.events.size(); ++i) {
    const HostEvent& e = log.events[i];
    SCOPED_TRACE("event " + std::to_string(i));
    if (e.kind == "spin") {
      EXPECT_EQ(e.bet, c.betBeforeEachSpin);
    }
    EXPECT_NE(e.kind, "refused");
    if (e.kind == "gameover" && i + 1 < log.events.size()) {
      EXPECT_EQ(log.events[i + 1].kind, "playagain");
    }
  }
  EXPECT_GE(log.Count("playagain"), 2);
  int playAgainClicks = 0;
  for (const HostClick& click : log.clicks) playAgainClicks += click.button == kButtonPlayAgain;
  EXPECT_EQ(playAgainClicks, log.Count("playagain"));

  // "Spins: %d" and "Best: %d" as the log gives them: all of the game, or all
  // but the last ready moment when the stop came before the program saw that
  // spin's reels turning with the game in front.
  const int moments = ReadyMoments(log);
  const PlayedStatistics all = StatisticsFromLog(log, kStartTokens);
  const PlayedStatistics allButLast = StatisticsFromLog(log, kStartTokens, moments - 1);
  CxImage shot;
  const bool agree = WaitUntil([&] {
    shot = CaptureClientAsShown(program.Window());
    for (const PlayedStatistics& s : {all, allButLast})
      if (PaneShows(shot, 2, "Spins: " + std::to_string(s.spins)) &&
          PaneShows(shot, 3, "Best: " + std::to_string(s.best)))
        return true;
    return false;
  });
  SaveArtifact(shot, std::string("autoplay-panes-") + c.name);
  EXPECT_TRUE(agree) << "waited for the panes to read \"Spins: " << all.spins << "\" and \"Best: " << all.best
                     << "\" (or " << allButLast.spins << " and " << allButLast.best << "); they read "
                     << ReadPaneNumber(shot, 2, "Spins: %d", 400).value_or(-1) << " and "
                     << ReadPaneNumber(shot, 3, "Best: %d", 1000).value_or(-1);
  if (HasFailure()) std::printf("The host's log:\n%s", host.Log().c_str());
}

INSTANTIATE_TEST_SUITE_P(
    AutoPlay, AutoPlayEndToEnd,
    ::testing::Values(PlayCase{"bet_value_3_play_again_over_the_reels", false, 3, 3, "button"},
                      PlayCase{"bet_max_play_again_on_the_lamp_panel", true, 3, 5, "panel"}),
    [](const ::testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });

class AutoPlayStops : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FileExists(DistDirectory() + "Orvix.exe") || !FileExists(DistDirectory() + "orvix-gamehost.exe"))
      GTEST_SKIP() << "Orvix.exe or orvix-gamehost.exe missing in " << DistDirectory();
  }
};

TEST_F(AutoPlayStops, WhenTheGameHostIsClosed) {
  auto host = std::make_unique<GameHostProcess>(HostOptionsFor("alternate"));
  ASSERT_NE(host->Window(), nullptr) << host->Log();
  OrvixProgram program(SettingsFile(false, 0));
  ASSERT_NE(program.Window(), nullptr) << "waited for the main window";
  ASSERT_TRUE(BringToFront(host->Window()));
  ASSERT_TRUE(WaitForMonitoring(program));
  ASSERT_TRUE(ToggleAutoPlay(program, true));
  ASSERT_TRUE(WaitForSpins(*host, 2, kWaitMs * 2));

  host.reset();  // closes the browser window the game was in
  EXPECT_TRUE(WaitUntil([&] { return !AutoPlayRunning(program); })) << "waited for AutoPlay to stop";
  EXPECT_TRUE(WaitUntil([&] { return PaneShows(CaptureClientAsShown(program.Window()), 0, "Game Not Found"); }))
      << "waited for \"Game Not Found\" in the status line";
}

TEST_F(AutoPlayStops, WhenTheMouseButtonIsHeldDownForThreeSeconds) {
  GameHostProcess host(HostOptionsFor("alternate"));
  ASSERT_NE(host.Window(), nullptr) << host.Log();
  OrvixProgram program(SettingsFile(false, 0));
  ASSERT_NE(program.Window(), nullptr) << "waited for the main window";
  ASSERT_TRUE(BringToFront(host.Window()));
  ASSERT_TRUE(WaitForMonitoring(program));
  ASSERT_TRUE(ToggleAutoPlay(program, true));
  ASSERT_TRUE(WaitForSpins(host, 2, kWaitMs * 2));

  // Held on the main window's hint display, away from the AutoPlay button.
  RECT display{};
  ASSERT_TRUE(GetWindowRect(program.Control(1009), &display)) << "no rectangle for the hint display";
  HeldLeftButton hold(POINT{(display.left + display.right) / 2, (display.top + display.bottom) / 2});
  ASSERT_TRUE(hold.IsDown());
  EXPECT_TRUE(WaitUntil([&] {
    hold.KeepDown();
    return !AutoPlayRunning(program);
  })) << "waited for AutoPlay to stop";
  // The game is still there: the hold stopped it, nothing else.
  EXPECT_TRUE(IsWindow(host.Window()));
}

}  // namespace
}  // namespace orvix::testing
