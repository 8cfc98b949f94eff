// The match tolerance scope: set for a series of searches, set back however it ends.
#include "screen/MatchTolerance.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace orvix;

TEST(MatchToleranceScope, PutsBackTheValueBeforeItOnEveryWayOut) {
  ASSERT_EQ(GetMatchTolerance(), 0) << "0 at start";
  {
    MatchToleranceScope outer(35);
    EXPECT_EQ(GetMatchTolerance(), 35);
    {
      MatchToleranceScope inner(25);
      EXPECT_EQ(GetMatchTolerance(), 25);
    }
    EXPECT_EQ(GetMatchTolerance(), 35);
    try {
      MatchToleranceScope thrown(25);
      throw std::runtime_error("search failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(GetMatchTolerance(), 35) << "after an exception";
  }
  EXPECT_EQ(GetMatchTolerance(), 0);
}

TEST(MatchToleranceScope, LeavesTheGivenValueAfterwardsWhateverItWasBefore) {
  MatchToleranceScope before(12);
  {
    MatchToleranceScope series(35, 0);
    EXPECT_EQ(GetMatchTolerance(), 35);
    series.Set(25);
    EXPECT_EQ(GetMatchTolerance(), 25);
  }
  EXPECT_EQ(GetMatchTolerance(), 0);
}
