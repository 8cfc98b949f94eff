// The front end's timer loop on the simulated desktop's virtual clock: timers
// fire in due order, kill and restart as the window's timers do, a pump inside
// a handler fires the other timers but never that handler again, and the
// loop sleeps between timers instead of spinning.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/linux/TimerLoop.h"
#include "play/InputSynthesis.h"
#include "sim/SimDesktop.h"

using namespace orvix;
using namespace orvix::linuxapp;

namespace {

using Fired = std::vector<std::pair<int, std::uint32_t>>;  // id, ms after the start

class TimerLoopTest : public ::testing::Test {
 protected:
  TimerLoopTest() {
    start = sim.TickCount();
    sim.onPump = [this] { loop.FireDue(); };
    loop.onTimer = [this](int id) {
      fired.emplace_back(id, sim.TickCount() - start);
      if (handler) handler(id);
    };
  }
  ~TimerLoopTest() override { sim.onPump = nullptr; }

  // Runs the loop past `ms`, so that what is due at `ms` fires.
  void RunTo(std::uint32_t ms) {
    loop.RunUntil([&] { return sim.TickCount() - start > ms; });
  }

  SimDesktop sim;
  TimerLoop loop{sim};
  std::uint32_t start = 0;
  Fired fired;
  std::function<void(int)> handler;
};

TEST_F(TimerLoopTest, TimersFireInDueOrderEveryPeriod) {
  loop.SetTimer(1, 300);
  loop.SetTimer(2, 200);
  loop.SetTimer(3, 500);
  RunTo(1000);
  // Due at the same tick: in the order they were set.
  const Fired expected = {{2, 200}, {1, 300}, {2, 400}, {3, 500}, {1, 600}, {2, 600},
                          {2, 800}, {1, 900}, {2, 1000}, {3, 1000}};
  EXPECT_EQ(fired, expected);
}

TEST_F(TimerLoopTest, KillStopsATimerAndSettingItAgainRestartsItsCount) {
  loop.SetTimer(1, 100);
  loop.SetTimer(2, 350);
  loop.SetTimer(3, 300);
  int firstFires = 0;
  handler = [&](int id) {
    if (id == 1 && ++firstFires == 2) {
      loop.KillTimer(1);
      loop.SetTimer(3, 300);  // restarted at 200: next due at 500, not 300
    }
    if (id == 2) {
      loop.KillTimer(2);
      loop.SetTimer(1, 400);
    }
  };
  RunTo(1200);
  const Fired expected = {{1, 100}, {1, 200}, {2, 350}, {3, 500}, {1, 750}, {3, 800}, {3, 1100}, {1, 1150}};
  EXPECT_EQ(fired, expected);
  EXPECT_FALSE(loop.IsSet(2));
  EXPECT_TRUE(loop.IsSet(1));
}

TEST_F(TimerLoopTest, ATimerKilledByAnotherDueAtTheSameTickDoesNotFire) {
  loop.SetTimer(1, 100);
  loop.SetTimer(2, 100);
  handler = [&](int id) {
    if (id == 1) loop.KillTimer(2);
  };
  RunTo(250);
  const Fired expected = {{1, 100}, {1, 200}};
  EXPECT_EQ(fired, expected);
}

TEST_F(TimerLoopTest, APumpInsideAHandlerFiresTheOthersButNeverThatHandlerAgain) {
  loop.SetTimer(1, 100);
  loop.SetTimer(2, 100);
  int depth = 0, deepest = 0;
  bool waited = false;
  handler = [&](int id) {
    if (id != 1 || waited) return;
    waited = true;
    ++depth;
    deepest = std::max(deepest, depth);
    WaitPumping(sim, 250);  // as the click sequence's pauses do
    --depth;
  };
  RunTo(400);
  EXPECT_EQ(deepest, 1);
  // Timer 2 kept its beat during the wait; timer 1, due again during it, fired once when it was over.
  const Fired expected = {{1, 100}, {2, 100}, {2, 200}, {2, 300}, {1, 350}, {2, 400}};
  EXPECT_EQ(fired, expected);
}

TEST_F(TimerLoopTest, TheLoopSleepsUntilTheNextTimerIsDue) {
  loop.SetTimer(1, 1000);
  sim.ClearEvents();
  RunTo(1000);
  ASSERT_EQ(fired, (Fired{{1, 1000}}));
  int pumps = 0;
  std::uint32_t slept = 0;
  for (const SimDesktop::Event& e : sim.events) {
    pumps += e.kind == SimDesktop::Event::Kind::Pump;
    if (e.kind == SimDesktop::Event::Kind::Sleep) slept += e.sleepMs;
  }
  EXPECT_LE(slept, 1000u + TimerLoop::kLongestSleepMs);
  // One pump per longest sleep (it also looks at the stop condition), not one per millisecond.
  EXPECT_LE(pumps, static_cast<int>(slept / TimerLoop::kLongestSleepMs) + 2);
}

TEST_F(TimerLoopTest, APeriodBelowTenMillisecondsIsTen) {
  loop.SetTimer(1, 0);
  loop.SetTimer(2, 3);
  RunTo(20);
  const Fired expected = {{1, 10}, {2, 10}, {1, 20}, {2, 20}};
  EXPECT_EQ(fired, expected);
}

TEST_F(TimerLoopTest, RunUntilReturnsAtOnceWhenDone) {
  loop.SetTimer(1, 100);
  loop.RunUntil([] { return true; });
  EXPECT_EQ(sim.TickCount(), start);
  EXPECT_TRUE(fired.empty());
}

}  // namespace
