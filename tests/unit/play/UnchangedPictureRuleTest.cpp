// No presses again on a picture the game has not redrawn since the last ones:
// until it changes once, or for at most the retry time.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "play/UnchangedPictureRule.h"

using namespace orvix;

namespace {

TEST(UnchangedPictureRule, PressesWaitForAChangedPictureOrTheRetryTime) {
  constexpr std::uint64_t kA = 0xA, kB = 0xB;
  constexpr std::uint32_t kRetry = UnchangedPictureRule::kRetryMs;
  struct Read {
    std::uint64_t picture;
    std::uint32_t atMs;  // after the presses on picture A, made at 1000
    bool mayPress;
  };
  struct Case {
    const char* what;
    std::vector<Read> reads;
  } cases[] = {
      {"the same picture, before the retry time", {{kA, 1301, false}, {kA, 1602, false}}},
      {"a new picture", {{kB, 1301, true}}},
      {"changed once, then back to the same", {{kB, 1301, true}, {kA, 1602, true}}},
      {"the same picture at the retry time", {{kA, 1301, false}, {kA, 1000 + kRetry, true}}},
      {"the same picture just before it", {{kA, 1000 + kRetry - 1, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnchangedPictureRule rule;
    EXPECT_TRUE(rule.MayPress(kA, 900)) << "nothing pressed yet";
    rule.Pressed(kA, 1000);
    for (const Read& r : c.reads) EXPECT_EQ(rule.MayPress(r.picture, r.atMs), r.mayPress) << r.atMs;
  }
  UnchangedPictureRule wrapping;
  wrapping.Pressed(kA, 0xFFFFFF00u);
  EXPECT_FALSE(wrapping.MayPress(kA, 0xFFFFFF00u + 1000));
  EXPECT_TRUE(wrapping.MayPress(kA, 0xFFFFFF00u + kRetry));
  UnchangedPictureRule reset;
  reset.Pressed(kA, 1000);
  reset.Reset();
  EXPECT_TRUE(reset.MayPress(kA, 1100)) << "AutoPlay started again";
}

}  // namespace
