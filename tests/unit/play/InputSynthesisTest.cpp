#include "play/InputSynthesis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "sim/SimDesktop.h"

using namespace orvix;

namespace {

constexpr std::uint32_t kAbsoluteMove = kMouseMove | kMouseAbsolute | kMouseVirtualDesk;

MouseInput Move(int dx, int dy, std::uint32_t flags = kAbsoluteMove) {
  MouseInput m;
  m.dx = dx;
  m.dy = dy;
  m.flags = flags;
  return m;
}

MouseInput Button(std::uint32_t flags) {
  MouseInput m;
  m.flags = flags;
  return m;
}

std::vector<SimDesktop::Event> EventsOf(const SimDesktop& sim, SimDesktop::Event::Kind kind) {
  std::vector<SimDesktop::Event> out;
  for (const auto& e : sim.events)
    if (e.kind == kind) out.push_back(e);
  return out;
}

}  // namespace

// --- MoveCursorTo ---

TEST(MoveCursorTo, GivesTheWorkedFiguresOnOneFullHdScreen) {
  struct Case {
    int x, y, dx, dy;
  } cases[] = {
      {960, 540, 32784, 32797}, {1919, 1079, 65535, 65535}, {1, 1, 34, 60}, {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SimDesktop sim(1920, 1080);
    MoveCursorTo(sim, c.x, c.y);
    ASSERT_EQ(sim.MouseEvents().size(), 1u);
    EXPECT_EQ(sim.MouseEvents()[0], Move(c.dx, c.dy)) << c.x << "," << c.y;
    EXPECT_EQ(sim.CursorPos(), (Point{c.x, c.y}));
  }
}

TEST(MoveCursorTo, ReachesEveryMonitorOfAVirtualDesktop) {
  // Primary 1920 x 1080 at (0, 0); a 1280 x 1280 monitor to its left, 200 pixels higher.
  struct Case {
    int x, y, dx, dy;
  } cases[] = {
      {-640, 500, 13111, 35867},   // on the second monitor
      {-1280, -200, 0, 0},         // its top-left corner: the virtual desktop's origin
      {0, -1, 26222, 10196},       // the primary's left edge, above its top
      {1919, 1079, 65535, 65535},  // the primary's bottom-right corner, the desktop's too
  };
  for (const Case& c : cases) {
    SimDesktop sim(1920, 1080);
    sim.SetVirtualScreen(-1280, -200, 3200, 1280);
    MoveCursorTo(sim, c.x, c.y);
    ASSERT_EQ(sim.MouseEvents().size(), 1u);
    EXPECT_EQ(sim.MouseEvents()[0], Move(c.dx, c.dy)) << c.x << "," << c.y;
    EXPECT_EQ(sim.CursorPos(), (Point{c.x, c.y})) << c.x << "," << c.y;
  }
}

// The system turns a normalised coordinate n over a span of `size` pixels starting
// at `origin` into origin + floor(n x size / 65536). Every pixel of both monitors,
// the second one left of and above the primary, is reached to within one pixel,
// and exactly beyond the first size x (size - 1) / (65536 - size) pixels of the
// desktop (there the truncated figures can fall short by a fraction of a pixel).
TEST(MoveCursorTo, EveryPixelOfASecondMonitorIsReachedByTheSystemsMapping) {
  struct Layout {
    int left, top, width, height;
  } layouts[] = {{-1280, -200, 3200, 1280}, {-1920, 0, 3840, 1080}, {0, 0, 1920, 1080}, {-800, -600, 2720, 1680}};
  for (const Layout& l : layouts) {
    SimDesktop sim(1920, 1080);
    sim.SetVirtualScreen(l.left, l.top, l.width, l.height);
    for (int offset = 0; offset < std::max(l.width, l.height); ++offset) {
      const int x = l.left + std::min(offset, l.width - 1);
      const int y = l.top + std::min(offset, l.height - 1);
      sim.ClearEvents();
      MoveCursorTo(sim, x, y);
      const MouseInput m = sim.MouseEvents().at(0);
      const long long landedX = l.left + ((static_cast<long long>(m.dx) * l.width) >> 16);
      const long long landedY = l.top + ((static_cast<long long>(m.dy) * l.height) >> 16);
      const bool nearLeft = x - l.left < l.width * (l.width - 1) / (65536 - l.width);
      const bool nearTop = y - l.top < l.height * (l.height - 1) / (65536 - l.height);
      ASSERT_TRUE(landedX == x || (landedX == x - 1 && nearLeft)) << l.left << ": x " << x << " -> " << landedX;
      ASSERT_TRUE(landedY == y || (landedY == y - 1 && nearTop)) << l.top << ": y " << y << " -> " << landedY;
    }
  }
}

TEST(MoveCursorTo, HoldsPointsOffTheDesktopAtItsEdges) {
  SimDesktop sim(1920, 1080);
  MoveCursorTo(sim, -5, 5000);
  MoveCursorTo(sim, 2147483647, -2147483647 - 1);
  EXPECT_EQ(sim.MouseEvents(), (std::vector<MouseInput>{Move(0, 65535), Move(65535, 0)}));
}

TEST(MoveCursorTo, FallsBackToThePrimaryScreenWithoutAVirtualDesktop) {
  SimDesktop sim(1920, 1080);
  sim.SetVirtualScreen(0, 0, 0, 0);
  MoveCursorTo(sim, 960, 540);
  EXPECT_EQ(sim.MouseEvents(), (std::vector<MouseInput>{Move(32784, 32797, kMouseMove | kMouseAbsolute)}));

  SimDesktop degenerate(1, 0);
  degenerate.SetVirtualScreen(0, 0, 1, 1);
  MoveCursorTo(degenerate, 5, 5);
  EXPECT_EQ(degenerate.MouseEvents(), (std::vector<MouseInput>{Move(0, 0, kMouseMove | kMouseAbsolute)}));
}

// --- ClickAt ---

class ClickAtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = sim.AddWindow("Game", "Game", WindowRect{200, 100, 1000, 700});
    sim.Get(window).onMouse = [this](std::uint32_t flags, Point p) { received.push_back({flags, p}); };
    sim.SetCursor(userCursor);
  }
  struct Received {
    std::uint32_t flags;
    Point point;
  };
  SimDesktop sim{1920, 1080};
  WindowId window = 0;
  Point userCursor{1500, 900};
  std::vector<Received> received;
};

TEST_F(ClickAtTest, ClicksThePointAndPutsTheCursorBack) {
  ASSERT_TRUE(ClickAt(sim, window, 50, 30, MouseButton::Left, true, 0, 0));

  // Screen point (250, 130); the way back to (1500, 900).
  const std::vector<MouseInput> expected{Move(8537, 7895), Button(kMouseLeftDown), Button(kMouseLeftUp),
                                         Move(51225, 54663)};
  EXPECT_EQ(sim.MouseEvents(), expected);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].flags, kMouseLeftDown);
  EXPECT_EQ(received[0].point, (Point{50, 30}));
  EXPECT_EQ(received[1].flags, kMouseLeftUp);
  EXPECT_EQ(sim.clicks, (std::vector<Point>{{250, 130}}));
  EXPECT_EQ(sim.CursorPos(), userCursor);
  // The cursor comes back right after the up event.
  ASSERT_FALSE(sim.events.empty());
  EXPECT_EQ(sim.events.back().kind, SimDesktop::Event::Kind::Mouse);
}

TEST_F(ClickAtTest, SleepsTheDelaysInOrder) {
  ASSERT_TRUE(ClickAt(sim, window, 10, 10, MouseButton::Left, true, 25, 40));
  using Kind = SimDesktop::Event::Kind;
  std::vector<Kind> kinds;
  std::vector<std::uint32_t> sleeps;
  for (const auto& e : sim.events) {
    kinds.push_back(e.kind);
    if (e.kind == Kind::Sleep) sleeps.push_back(e.sleepMs);
  }
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Mouse, Kind::Sleep, Kind::Mouse, Kind::Sleep, Kind::Mouse, Kind::Sleep,
                                      Kind::Mouse}));
  ASSERT_EQ(sleeps.size(), 3u);
  EXPECT_EQ(sleeps[0], 40u);  // move delay, before the down event
  EXPECT_EQ(sleeps[2], 25u);  // restore delay, before the way back
}

TEST_F(ClickAtTest, HoldsTheButtonEightToFifteenMilliseconds) {
  std::set<std::uint32_t> seen;
  std::srand(7);
  for (int i = 0; i < 200; ++i) {
    sim.ClearEvents();
    ASSERT_TRUE(ClickAt(sim, window, 10, 10, MouseButton::Left, false, 0, 0));
    const auto mouse = EventsOf(sim, SimDesktop::Event::Kind::Mouse);
    ASSERT_EQ(mouse.size(), 3u);
    const std::uint32_t held = mouse[2].tick - mouse[1].tick;
    ASSERT_GE(held, 8u);
    ASSERT_LE(held, 15u);
    seen.insert(held);
  }
  EXPECT_GT(seen.size(), 4u) << "the held time should vary";
}

TEST_F(ClickAtTest, WithoutRestoreTheCursorStaysOnThePoint) {
  ASSERT_TRUE(ClickAt(sim, window, 50, 30, MouseButton::Left, false, 0, 0));
  EXPECT_EQ(sim.MouseEvents(),
            (std::vector<MouseInput>{Move(8537, 7895), Button(kMouseLeftDown), Button(kMouseLeftUp)}));
  EXPECT_EQ(sim.CursorPos(), (Point{250, 130}));
}

TEST_F(ClickAtTest, SwappedButtonsExchangeLeftAndRightButNotMiddle) {
  struct Case {
    MouseButton button;
    bool swapped;
    std::uint32_t down, up;
  } cases[] = {
      {MouseButton::Left, false, kMouseLeftDown, kMouseLeftUp},
      {MouseButton::Right, false, kMouseRightDown, kMouseRightUp},
      {MouseButton::Middle, false, kMouseMiddleDown, kMouseMiddleUp},
      {MouseButton::Left, true, kMouseRightDown, kMouseRightUp},
      {MouseButton::Right, true, kMouseLeftDown, kMouseLeftUp},
      {MouseButton::Middle, true, kMouseMiddleDown, kMouseMiddleUp},
  };
  for (const Case& c : cases) {
    sim.ClearEvents();
    sim.SetSwapButtons(c.swapped);
    ASSERT_TRUE(ClickAt(sim, window, 10, 10, c.button, false, 0, 0));
    const auto mouse = sim.MouseEvents();
    ASSERT_EQ(mouse.size(), 3u);
    EXPECT_EQ(mouse[1], Button(c.down)) << static_cast<int>(c.button) << " swapped " << c.swapped;
    EXPECT_EQ(mouse[2], Button(c.up)) << static_cast<int>(c.button) << " swapped " << c.swapped;
  }
}

TEST_F(ClickAtTest, AClosedWindowGetsNothing) {
  sim.Close(window);
  EXPECT_FALSE(ClickAt(sim, window, 50, 30, MouseButton::Left, true, 0, 0));
  EXPECT_FALSE(ClickAt(sim, 0, 50, 30, MouseButton::Left, true, 0, 0));
  EXPECT_TRUE(sim.events.empty());
  EXPECT_EQ(sim.CursorPos(), userCursor);
}

TEST_F(ClickAtTest, ClicksAWindowOnASecondMonitorLeftOfThePrimary) {
  sim.SetVirtualScreen(-1280, -200, 3200, 1280);
  const WindowId left = sim.AddWindow("Game", "Game", WindowRect{-1200, -150, -400, 450});
  std::vector<Point> hits;
  sim.Get(left).onMouse = [&](std::uint32_t flags, Point p) {
    if (flags == kMouseLeftDown) hits.push_back(p);
  };
  ASSERT_TRUE(ClickAt(sim, left, 300, 200, MouseButton::Left, true, 0, 0));
  EXPECT_EQ(hits, (std::vector<Point>{{300, 200}}));
  EXPECT_EQ(sim.clicks, (std::vector<Point>{{-900, 50}}));
  EXPECT_EQ(sim.CursorPos(), userCursor);
}

// --- WaitPumping and PumpMessages ---

TEST(WaitPumping, AWaitOfZeroPumpsNothing) {
  SimDesktop sim;
  EXPECT_EQ(WaitPumping(sim, 0), 0u);
  EXPECT_TRUE(sim.events.empty());
}

TEST(WaitPumping, PumpsBeforeEveryMillisecondSlept) {
  SimDesktop sim;
  int pumps = 0;
  sim.onPump = [&] { ++pumps; };
  EXPECT_EQ(WaitPumping(sim, 3), 3u);
  EXPECT_EQ(pumps, 3);
  using Kind = SimDesktop::Event::Kind;
  std::vector<Kind> kinds;
  for (const auto& e : sim.events) {
    kinds.push_back(e.kind);
    if (e.kind == Kind::Sleep) {
      EXPECT_EQ(e.sleepMs, 1u);
    }
  }
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Pump, Kind::Sleep, Kind::Pump, Kind::Sleep, Kind::Pump, Kind::Sleep}));
}

TEST(WaitPumping, SurvivesTheWrapOfTheTickCounter) {
  for (std::uint32_t start : {0xFFFFFFFFu, 0xFFFFFFFDu, 0xFFFFFF00u}) {
    SimDesktop sim;
    sim.SetTick(start);
    EXPECT_EQ(WaitPumping(sim, 300), 300u) << start;
    EXPECT_EQ(EventsOf(sim, SimDesktop::Event::Kind::Pump).size(), 300u) << start;
  }
}

TEST(WaitPumping, ReturnsTheTimeActuallyWaited) {
  // A handler run during the wait takes 7 ms of its own.
  SimDesktop sim;
  sim.onPump = [&] { sim.Advance(7); };
  EXPECT_EQ(WaitPumping(sim, 10), 16u);
  EXPECT_EQ(EventsOf(sim, SimDesktop::Event::Kind::Pump).size(), 2u);
}

TEST(PumpMessages, DispatchesThroughTheDesktopOnce) {
  SimDesktop sim;
  int pumps = 0;
  sim.onPump = [&] { ++pumps; };
  PumpMessages(sim);
  EXPECT_EQ(pumps, 1);
  EXPECT_EQ(sim.MouseEvents().size(), 0u);
}

// --- Distance ---

TEST(Distance, IsTheEuclideanDistance) {
  struct Case {
    int x1, y1, x2, y2;
    float expected;
  } cases[] = {
      {0, 0, 3, 4, 5.0f},           {3, 4, 0, 0, 5.0f},       {-1, -1, 2, 3, 5.0f},
      {7, 7, 7, 7, 0.0f},           {0, 0, 1, 1, std::sqrt(2.0f)}, {0, 0, 1919, 1079, 2201.5454f},
      {-32000, -32000, 0, 0, 45254.834f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Distance(c.x1, c.y1, c.x2, c.y2), c.expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

TEST(Distance, StaysFiniteForPointsFarApart) {
  const float d = Distance(-2147483647 - 1, 0, 2147483647, 0);
  EXPECT_TRUE(std::isfinite(d));
  EXPECT_FLOAT_EQ(d, 4294967295.0f);
}
