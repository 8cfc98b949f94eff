// The functions the page's script calls, as it calls them.
#include "gamepage/PageExports.h"

#include <gtest/gtest.h>

#include <string>

#include "game/GameLayout.h"

using namespace orvix::refgame;

TEST(PageExports, BadOptionsStartNothingAndSayWhy) {
  EXPECT_EQ(page_start("?seed=7&reel-ms=fast"), 0);
  EXPECT_STREQ(page_error(), "bad value for reel-ms: fast");
  EXPECT_EQ(page_frame(0), nullptr);
  EXPECT_EQ(page_click(1, 1, 0), -1);
  EXPECT_EQ(page_tick(0), 0);
  EXPECT_STREQ(page_take_log(), "");
  EXPECT_EQ(page_start(nullptr), 1) << "no query: the defaults";
}

TEST(PageExports, AClickOnSpinLogsTheClickAndTheSpinAndTheReelsTurn) {
  ASSERT_EQ(page_start("?seed=7&reel-ms=1000&tokens=40"), 1) << page_error();
  EXPECT_EQ(page_width(), layout::kCanvasWidth);
  EXPECT_EQ(page_height(), layout::kCanvasHeight);
  ASSERT_NE(page_frame(0), nullptr);
  EXPECT_EQ(page_frame(0)[3], 255) << "opaque";
  EXPECT_EQ(page_tick(5), 0) << "nothing moves before a spin";
  const int x = layout::kAnchorInCanvas.x + layout::kSpinPoint.x;
  const int y = layout::kAnchorInCanvas.y + layout::kSpinPoint.y;
  EXPECT_EQ(page_click(x, y, 10), 0);
  EXPECT_EQ(std::string(page_take_log()),
            "click x=" + std::to_string(x) + " y=" + std::to_string(y) + " button=0\nspin bet=1 tokens=39\n");
  EXPECT_STREQ(page_take_log(), "");
  EXPECT_EQ(page_tick(500), 1) << "the reels turn";
  EXPECT_EQ(page_tick(1010), 1) << "the reels stop: one more picture";
  EXPECT_EQ(std::string(page_take_log()).rfind("stop bet=1 ", 0), 0u);
  EXPECT_EQ(page_tick(1500), 0);
}
