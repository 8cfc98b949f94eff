// The portal desktop's small pieces that need no bus: the keysyms of the
// core's keys, the presses held and released on every way out, and the
// reading of the Start answer.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/portal/GLibHandles.h"
#include "platform/portal/HeldPresses.h"
#include "platform/portal/PortalKeys.h"
#include "platform/portal/PortalRequest.h"
#include "platform/portal/StartResults.h"

using namespace orvix;
using namespace orvix::portal;

TEST(PortalKeys, GivesTheKeysymsOfTheCoresKeys) {
  struct Case {
    int virtualKey;
    int keysym;
  };
  const Case cases[] = {
      {kVkControl, 0xffe3},  // Control_L
      {kVk0, 0x30},          // 0
      {kVk0 + 5, 0x35},      // 5
      {kVk0 + 9, 0x39},      // 9
      {kVkOemPlus, 0xffab},  // KP_Add
      {kVkOemMinus, 0xffad}, // KP_Subtract
      {kVkLButton, 0},       // a button, not a key
      {0x41, 0},             // A: never pressed by the core
      {kVk0 + 10, 0},        // past the digits
      {-1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(KeysymOfVirtualKey(c.virtualKey), c.keysym) << "virtual key " << c.virtualKey;
}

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

TEST(PortalRequest, NamesTheSenderAsThePortalsPathsDo) {
  EXPECT_EQ(PortalRequest::SenderPathElement(":1.42"), "1_42");
  EXPECT_EQ(PortalRequest::SenderPathElement(":1.2.3"), "1_2_3");
  EXPECT_EQ(PortalRequest::SenderPathElement(nullptr), "");
}

namespace {
VariantHandle Parsed(const char* text) {
  GError* error = nullptr;
  GVariant* value = g_variant_parse(nullptr, text, nullptr, nullptr, &error);
  if (error) {
    ADD_FAILURE() << error->message;
    g_error_free(error);
  }
  return TakeVariant(value);
}
}  // namespace

TEST(StartResults, ReadsTheStreamsTheDevicesAndTheToken) {
  VariantHandle results = Parsed(
      "{'devices': <uint32 3>, 'restore_token': <'4b1f-77'>, 'streams': <[(uint32 57, {'position': <(0, 0)>, "
      "'size': <(1280, 720)>, 'source_type': <uint32 1>}), (uint32 60, {'id': <'x'>})]>}");
  const StartResults read = ReadStartResults(results.get());
  ASSERT_EQ(read.streams.size(), 2u);
  EXPECT_EQ(read.streams[0].node, 57u);
  EXPECT_EQ(read.streams[0].x, 0);
  EXPECT_EQ(read.streams[0].y, 0);
  EXPECT_EQ(read.streams[0].width, 1280);
  EXPECT_EQ(read.streams[0].height, 720);
  EXPECT_EQ(read.streams[0].sourceType, 1u);
  EXPECT_EQ(read.streams[1].node, 60u);
  EXPECT_FALSE(read.streams[1].width.has_value());
  EXPECT_EQ(read.devices, 3u);
  EXPECT_EQ(read.restoreToken, "4b1f-77");
}

TEST(StartResults, CountsValuesOfTheWrongTypeAsMissing) {
  struct Case {
    const char* text;
    std::size_t streams;
    bool devices;
    const char* token;
  };
  const Case cases[] = {
      {"@a{sv} {}", 0, false, ""},
      {"{'streams': <'not streams'>, 'devices': <'3'>, 'restore_token': <uint32 5>}", 0, false, ""},
      {"{'streams': <[(uint32 9, {'size': <(-4, 10)>, 'position': <'x'>})]>}", 1, false, ""},
      {"(uint32 1,)", 0, false, ""},  // not a dictionary at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    VariantHandle results = Parsed(c.text);
    const StartResults read = ReadStartResults(results.get());
    EXPECT_EQ(read.streams.size(), c.streams);
    EXPECT_EQ(read.devices.has_value(), c.devices);
    EXPECT_EQ(read.restoreToken, c.token);
    for (const SharedStream& stream : read.streams) {
      EXPECT_FALSE(stream.width.has_value());  // a size not above zero is no size
      EXPECT_FALSE(stream.x.has_value());
    }
  }
  EXPECT_TRUE(ReadStartResults(nullptr).streams.empty());
}
