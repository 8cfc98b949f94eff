// Bringing the browser to the front through a window manager that takes its
// time: the front end's timers and commands go on while it is waited for, a
// request made by one of them does not wait inside the wait, and the wait
// ends at its deadline or when the window goes.
#include <gtest/gtest.h>

#include <vector>

#include "app/linux/FrontEndDesktop.h"
#include "sim/SimDesktop.h"

using namespace orvix;
using orvix::linuxapp::FrontEndDesktop;

namespace {

struct Scene {
  Scene() {
    browser = sim.AddWindow("Chrome_WidgetWin_1", "Corvana - Chromium", WindowRect{0, 0, 800, 600});
    other = sim.AddWindow("XTerm", "terminal", WindowRect{100, 100, 500, 400});
    sim.SetForegroundWindow(other);
    front.onPump = [this] { pumpTicks.push_back(sim.TickCount() - start); };
  }
  SimDesktop sim;
  FrontEndDesktop front{sim};
  WindowId browser = 0, other = 0;
  std::uint32_t start = sim.TickCount();
  std::vector<std::uint32_t> pumpTicks;  // ms after the start of each pump
};

TEST(FrontEndDesktop, TheWaitForTheWindowManagerServesTheTimers) {
  struct Case {
    std::uint32_t delayMs;
    bool inFront;
    std::uint32_t waitedAtLeast, waitedBelow;
  } cases[] = {
      {0, true, 0, 1},          // at once: no wait, no pump
      {300, true, 300, 310},    // in front after 300 ms
      {5000, false, 1000, 1010},  // never within the second
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delayMs);
    Scene scene;
    scene.sim.activationDelayMs = c.delayMs;
    EXPECT_EQ(scene.front.SetForegroundWindow(scene.browser), c.inFront);
    const std::uint32_t waited = scene.sim.TickCount() - scene.start;
    EXPECT_GE(waited, c.waitedAtLeast);
    EXPECT_LT(waited, c.waitedBelow);
    EXPECT_EQ(scene.sim.ForegroundWindow(), c.inFront ? scene.browser : scene.other);
    // Pumped every poll of the wait, never left for longer.
    std::uint32_t last = 0;
    for (std::uint32_t t : scene.pumpTicks) {
      EXPECT_LE(t - last, FrontEndDesktop::kActivationPollMs);
      last = t;
    }
    if (c.delayMs > 0) {
      EXPECT_GE(scene.pumpTicks.size(), c.waitedAtLeast / FrontEndDesktop::kActivationPollMs);
    }
  }
}

TEST(FrontEndDesktop, ARequestFromATimerDuringTheWaitDoesNotWaitAgain) {
  Scene scene;
  scene.sim.activationDelayMs = 200;
  struct Inner {
    std::uint32_t after;  // ms since the start
    bool inFront;
  };
  std::vector<Inner> inner;
  scene.front.onPump = [&] {
    const std::uint32_t now = scene.sim.TickCount() - scene.start;
    inner.push_back(Inner{now, scene.front.SetForegroundWindow(scene.browser)});
    EXPECT_EQ(scene.sim.TickCount() - scene.start, now) << "an inner request waited";
  };
  EXPECT_TRUE(scene.front.SetForegroundWindow(scene.browser));
  ASSERT_GE(inner.size(), 200u / FrontEndDesktop::kActivationPollMs);
  // Each inner request answers at once: whether the window is in front yet.
  for (const Inner& i : inner) EXPECT_EQ(i.inFront, i.after >= 200) << i.after;
  EXPECT_LT(scene.sim.TickCount() - scene.start, 210u);
  // Once the outer wait is over, a new request waits again.
  scene.front.onPump = nullptr;
  scene.sim.SetForegroundWindow(scene.other);
  EXPECT_TRUE(scene.front.SetForegroundWindow(scene.browser));
  EXPECT_GE(scene.sim.TickCount() - scene.start, 400u);
}

TEST(FrontEndDesktop, TheWaitEndsWhenTheWindowGoesOrTheDisplayDoes) {
  for (const bool display : {false, true}) {
    SCOPED_TRACE(display ? "display gone" : "window closed");
    Scene scene;
    scene.sim.activationDelayMs = 800;
    scene.front.onPump = [&] {
      if (scene.sim.TickCount() - scene.start < 100) return;
      if (display) scene.sim.displayGone = true;
      else if (scene.sim.IsWindow(scene.browser)) scene.sim.Close(scene.browser);
    };
    EXPECT_FALSE(scene.front.SetForegroundWindow(scene.browser));
    EXPECT_LT(scene.sim.TickCount() - scene.start, 110u);
  }
}

}  // namespace
