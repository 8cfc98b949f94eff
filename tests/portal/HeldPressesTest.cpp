// The presses held through the portal: released last first on every way
// out, and the ending signals held back while any is down.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <string>
#include <vector>

#include "platform/portal/HeldPresses.h"

using namespace orvix::portal;

namespace {

// What a HeldPresses sent, as "+k65507" (key down), "-b272" (button up).
struct Recorder {
  std::vector<std::string> sent;
  bool refuse = false;
  HeldPresses::Sender Sender() {
    return [this](const Press& press, bool down) {
      if (refuse) return false;
      sent.push_back(std::string(down ? "+" : "-") + (press.button ? "b" : "k") + std::to_string(press.code));
      return true;
    };
  }
};

bool InterruptBlocked() {
  sigset_t current;
  pthread_sigmask(SIG_SETMASK, nullptr, &current);
  return sigismember(&current, SIGINT) == 1 && sigismember(&current, SIGTERM) == 1;
}

}  // namespace

TEST(HeldPresses, ReleasesWhatIsHeldLastPressedFirstOnItsEnd) {
  Recorder recorder;
  {
    HeldPresses held(recorder.Sender());
    EXPECT_TRUE(held.Down({false, 0xffe3}));
    EXPECT_TRUE(held.Down({false, 0x30}));
    EXPECT_TRUE(held.Down({true, 0x110}));
    EXPECT_TRUE(held.Up({false, 0x30}));
  }
  EXPECT_EQ(recorder.sent, (std::vector<std::string>{"+k65507", "+k48", "+b272", "-k48", "-b272", "-k65507"}));
  EXPECT_FALSE(InterruptBlocked());
}

TEST(HeldPresses, HoldsTheEndingSignalsBackWhileAnythingIsDown) {
  Recorder recorder;
  HeldPresses held(recorder.Sender());
  struct Step {
    bool down;
    Press press;
    bool blockedAfter;
  };
  const Step steps[] = {
      {true, {false, 0xffe3}, true},   // Ctrl down
      {true, {true, 0x110}, true},     // and the button
      {false, {false, 0xffe3}, true},  // Ctrl up: the button is still down
      {false, {false, 0x39}, true},    // a release of what was never pressed here changes nothing
      {false, {true, 0x110}, false},   // the last up: the signals come again
  };
  ASSERT_FALSE(InterruptBlocked());
  for (const Step& step : steps) {
    step.down ? held.Down(step.press) : held.Up(step.press);
    EXPECT_EQ(InterruptBlocked(), step.blockedAfter) << (step.down ? "+" : "-") << step.press.code;
  }
  EXPECT_EQ(recorder.sent, (std::vector<std::string>{"+k65507", "+b272", "-k65507", "-k57", "-b272"}));
}

TEST(HeldPresses, APressThatCouldNotBeSentIsNotHeld) {
  Recorder recorder;
  HeldPresses held(recorder.Sender());
  recorder.refuse = true;
  EXPECT_FALSE(held.Down({false, 0x30}));
  EXPECT_TRUE(held.Held().empty());
  EXPECT_FALSE(InterruptBlocked());
  // A release that cannot be sent (the session went) still lets go of the record.
  recorder.refuse = false;
  ASSERT_TRUE(held.Down({true, 0x110}));
  recorder.refuse = true;
  EXPECT_FALSE(held.Up({true, 0x110}));
  EXPECT_TRUE(held.Held().empty());
  EXPECT_FALSE(InterruptBlocked());
}
