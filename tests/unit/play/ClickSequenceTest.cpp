// GameScreen::PlayPresses on the simulated desktop.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "play/ButtonIndex.h"
#include "screen/GameScreen.h"
#include "play/PlayFlags.h"
#include "settings/OptionValues.h"
#include "sim/SimDesktop.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/ScopedPlayFlags.h"

using namespace orvix;

namespace {

using Kind = SimDesktop::Event::Kind;

// A browser window showing the located game, in front, with the user's cursor elsewhere.
struct Scene {
  Scene() {
    window = sim.AddWindow("Browser", "Corvana - Pogo", WindowRect{100, 50, 1100, 850});
    sim.Get(window).onMouse = [this](std::uint32_t flags, Point p) {
      if (flags == kMouseLeftDown) pressed.push_back(p);
    };
    sim.SetForegroundWindow(window);
    sim.SetCursor(userCursor);

    game.gameWindow = window;
    game.anchorX = 400;
    game.anchorY = 300;
    game.buttonPoints[kButtonSpin] = {500, 500};
    game.buttonPoints[kButtonBetOne] = {300, 510};
    game.buttonPoints[kButtonBetMax] = {380, 510};
    game.buttonPoints[kButtonNone] = {0, 0};
    game.buttonPoints[kButtonPlayAgain] = {183, 500};
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  SimDesktop sim{1920, 1080};
  BmpDirectoryTemplates templates{ORVIX_RES_DIR};
  GameScreen game{sim, templates};
  WindowId window = 0;
  Point userCursor{1700, 950};
  std::vector<Point> pressed;  // window points of the left-button downs the game received
};

// Pumps counted between mouse events: one entry per pause, in order.
std::vector<std::uint32_t> PausesBetweenClicks(const SimDesktop& sim) {
  std::vector<std::uint32_t> pauses;
  std::uint32_t pumped = 0;
  for (const auto& e : sim.events) {
    if (e.kind == Kind::Pump) ++pumped;
    if (e.kind == Kind::Mouse && pumped) {
      pauses.push_back(pumped);
      pumped = 0;
    }
  }
  if (pumped) pauses.push_back(pumped);
  return pauses;
}

class ClickSequenceTest : public ::testing::Test {
 protected:
  // The flags and options are process-wide: each test starts from AutoPlay at speed 3.
  void SetUp() override {
    Options().PlaySpeed = 3;
    CurrentPlayFlags().running = true;
    CurrentPlayFlags().singleStep = false;
  }

  Scene scene;
  SimDesktop& sim = scene.sim;
  GameScreen& game = scene.game;
  WindowId& window = scene.window;
  Point& userCursor = scene.userCursor;
  std::vector<Point>& pressed = scene.pressed;

 private:
  orvix::testing::ScopedOptions options_;
  orvix::testing::ScopedPlayFlags flags_;
};

TEST_F(ClickSequenceTest, ThreePressesAreThreeClicksWithTwoPauses) {
  EXPECT_TRUE(game.PlayPresses({1, 1, 0}));

  EXPECT_EQ(pressed, (std::vector<Point>{{300, 510}, {300, 510}, {500, 500}}));
  EXPECT_EQ(sim.clicks, (std::vector<Point>{{400, 560}, {400, 560}, {600, 550}}));
  // Two pauses of 3 x 100 ms, each pumping before every millisecond; none after the last click.
  EXPECT_EQ(PausesBetweenClicks(sim), (std::vector<std::uint32_t>{300, 300}));
  ASSERT_FALSE(sim.events.empty());
  EXPECT_EQ(sim.events.back().kind, Kind::Mouse);

  // From each up event to the next down event exactly the pause passes.
  std::vector<std::uint32_t> downTicks, upTicks;
  for (const auto& e : sim.events) {
    if (e.kind != Kind::Mouse) continue;
    if (e.mouse.flags == kMouseLeftDown) downTicks.push_back(e.tick);
    if (e.mouse.flags == kMouseLeftUp) upTicks.push_back(e.tick);
  }
  ASSERT_EQ(downTicks.size(), 3u);
  ASSERT_EQ(upTicks.size(), 3u);
  EXPECT_EQ(downTicks[1] - upTicks[0], 300u);
  EXPECT_EQ(downTicks[2] - upTicks[1], 300u);
}

TEST_F(ClickSequenceTest, ThePauseFollowsThePlaySpeedOfTheMoment) {
  Options().PlaySpeed = 10;
  sim.onPump = [] { Options().PlaySpeed = 1; };  // the options change during the first pause
  game.PlayPresses({2, 0, 4});
  EXPECT_EQ(PausesBetweenClicks(sim), (std::vector<std::uint32_t>{1000, 100}));
  EXPECT_EQ(pressed, (std::vector<Point>{{380, 510}, {500, 500}, {183, 500}}));
}

TEST_F(ClickSequenceTest, ASpeedOutsideOneToTenPausesAsTheSettingsFileWouldReadIt) {
  for (std::int32_t speed : {0, 11, -1}) {
    SCOPED_TRACE(speed);
    Options().PlaySpeed = speed;
    sim.ClearEvents();
    game.PlayPresses({1, 0});
    EXPECT_EQ(PausesBetweenClicks(sim), (std::vector<std::uint32_t>{700})) << "the default speed 7";
  }
}

TEST_F(ClickSequenceTest, TheCursorIsBackAfterEveryClick) {
  game.PlayPresses({0, 2, 1});
  int returns = 0;
  for (std::size_t i = 0; i < sim.events.size(); ++i) {
    const auto& e = sim.events[i];
    if (e.kind == Kind::Pump) {
      EXPECT_EQ(e.cursor, userCursor) << "during the pause, event " << i;
    }
    if (e.kind == Kind::Mouse && e.mouse.flags == kMouseLeftUp) {
      // Up, the restore delay of 0, then the move back.
      ASSERT_LT(i + 2, sim.events.size());
      EXPECT_EQ(sim.events[i + 1].kind, Kind::Sleep);
      EXPECT_EQ(sim.events[i + 2].kind, Kind::Mouse);
      EXPECT_EQ(sim.events[i + 2].cursor, userCursor);
      ++returns;
    }
  }
  EXPECT_EQ(returns, 3);
  EXPECT_EQ(sim.CursorPos(), userCursor);
}

TEST_F(ClickSequenceTest, SendsNothingWhenItMustNotClick) {
  struct Case {
    const char* what;
    std::vector<int> presses;
    std::function<void(Scene&)> arrange;
  } cases[] = {
      {"empty list", {}, [](Scene&) {}},
      {"not located", {1, 0}, [](Scene& s) { s.game.anchorX = 0; }},
      {"no game window", {1, 0}, [](Scene& s) { s.game.gameWindow = 0; }},
      {"primary button held", {1, 0}, [](Scene& s) { s.sim.SetUserKeyDown(kVkLButton, true); }},
      {"primary button held, buttons swapped", {1, 0},
       [](Scene& s) {
         s.sim.SetSwapButtons(true);
         s.sim.SetUserKeyDown(kVkRButton, true);
       }},
      {"running flag clear", {1, 0}, [](Scene&) { CurrentPlayFlags().running = false; }},
      {"game window behind another", {1, 0},
       [](Scene& s) { s.sim.SetForegroundWindow(s.sim.AddWindow("Other", "Editor", WindowRect{0, 0, 300, 300})); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CurrentPlayFlags().running = true;
    Scene s;
    c.arrange(s);
    EXPECT_TRUE(s.game.PlayPresses(c.presses));
    EXPECT_TRUE(s.sim.events.empty());
    EXPECT_TRUE(s.pressed.empty());
    EXPECT_EQ(s.sim.CursorPos(), s.userCursor);
  }
}

TEST_F(ClickSequenceTest, TheOtherButtonHeldDoesNotStopIt) {
  sim.SetSwapButtons(true);
  sim.SetUserKeyDown(kVkLButton, true);  // the secondary button, with swapped buttons
  game.PlayPresses({0});
  EXPECT_EQ(sim.clicks.size(), 1u);
}

TEST_F(ClickSequenceTest, ASingleStepPressesOnceAndPausesOnce) {
  CurrentPlayFlags().singleStep = true;
  game.PlayPresses({1, 1, 0});
  EXPECT_EQ(pressed, (std::vector<Point>{{300, 510}}));
  EXPECT_EQ(PausesBetweenClicks(sim), (std::vector<std::uint32_t>{300}));
  EXPECT_EQ(sim.events.back().kind, Kind::Sleep);  // the pause's last millisecond
}

TEST_F(ClickSequenceTest, ASingleStepOfOnePressDoesNotPause) {
  CurrentPlayFlags().singleStep = true;
  game.PlayPresses({0});
  EXPECT_EQ(pressed, (std::vector<Point>{{500, 500}}));
  EXPECT_TRUE(PausesBetweenClicks(sim).empty());
}

TEST_F(ClickSequenceTest, ASingleStepDoesNotNeedTheGameInFront) {
  CurrentPlayFlags().singleStep = true;
  sim.SetForegroundWindow(sim.AddWindow("Other", "Editor", WindowRect{0, 0, 50, 50}));
  game.PlayPresses({2, 0});
  EXPECT_EQ(pressed, (std::vector<Point>{{380, 510}}));
}

TEST_F(ClickSequenceTest, StoppingDuringAPauseSkipsTheNextPress) {
  sim.onPump = [] { CurrentPlayFlags().running = false; };
  EXPECT_TRUE(game.PlayPresses({1, 1, 0}));
  EXPECT_EQ(pressed, (std::vector<Point>{{300, 510}}));
  // The pause runs to its end; then the sequence stops without another pause.
  EXPECT_EQ(PausesBetweenClicks(sim), (std::vector<std::uint32_t>{300}));
}

TEST_F(ClickSequenceTest, AGameWindowLeavingTheFrontStopsTheSequence) {
  const WindowId other = sim.AddWindow("Other", "Editor", WindowRect{0, 0, 50, 50});
  sim.LowerToBottom(other);
  sim.onPump = [&] { sim.SetForegroundWindow(other); };
  EXPECT_TRUE(game.PlayPresses({1, 1, 0}));
  EXPECT_EQ(pressed, (std::vector<Point>{{300, 510}}));
}

TEST_F(ClickSequenceTest, PressesWithoutAButtonKeepThePaceButClickNothing) {
  EXPECT_TRUE(game.PlayPresses({kButtonNone, -1, 9, kButtonSpin}));
  EXPECT_EQ(pressed, (std::vector<Point>{{500, 500}}));
  EXPECT_EQ(PausesBetweenClicks(sim), (std::vector<std::uint32_t>{900}));
}

TEST_F(ClickSequenceTest, AGameWindowClosedDuringAPauseGetsNothingMore) {
  sim.onPump = [&] {
    if (sim.IsWindow(window)) sim.Close(window);
  };
  EXPECT_TRUE(game.PlayPresses({1, 0}));
  EXPECT_EQ(sim.clicks.size(), 1u);
  EXPECT_EQ(sim.events.back().kind, Kind::Sleep);
}

}  // namespace
