#include "ui/PaneTexts.h"

#include <gtest/gtest.h>

namespace orvix {
namespace {

TEST(PaneTextsTest, PanesZeroToFourTakeTextAndOthersAreRefused) {
  PaneTexts panes;
  for (unsigned pane = 0; pane <= 4; ++pane) {
    SCOPED_TRACE(pane);
    EXPECT_TRUE(panes.Set(pane, "Playing..."));
    EXPECT_EQ(panes.Get(pane), "Playing...");
  }
  for (unsigned pane : {5u, 6u, 250u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(pane);
    EXPECT_FALSE(panes.Set(pane, "x"));
    EXPECT_EQ(panes.Get(pane), "");
  }
}

TEST(PaneTextsTest, NullTextCountsAsEmpty) {
  PaneTexts panes;
  ASSERT_TRUE(panes.Set(2, "Spins: 0"));
  EXPECT_TRUE(panes.Set(2, nullptr));
  EXPECT_EQ(panes.Get(2), "");
}

}  // namespace
}  // namespace orvix
