// The reading of the portal's answers: the Start response's streams, devices
// and token, and the sender part of a request's path.
#include <gtest/gtest.h>

#include "platform/portal/GLibHandles.h"
#include "platform/portal/PortalRequest.h"
#include "platform/portal/StartResults.h"

using namespace orvix::portal;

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
