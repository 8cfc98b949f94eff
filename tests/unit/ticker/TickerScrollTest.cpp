// One paint of the ticker window: what it shows and where the scroll goes.
#include "ticker/TickerScroll.h"

#include <gtest/gtest.h>

#include <string>

using namespace orvix;

TEST(NextTickerView, LineThatFitsStandsStill) {
  std::size_t scroll = 3;
  EXPECT_EQ(NextTickerView("short", 5, scroll), "short");
  EXPECT_EQ(NextTickerView("short", 20, scroll), "short");
  EXPECT_EQ(scroll, 3u);
  EXPECT_EQ(NextTickerView("", 0, scroll), "");
}

TEST(NextTickerView, LongLineMovesOneCharacterPerPaintAndWraps) {
  const std::string line = "ABCDEFGHIJ";  // 4 characters fit
  const char* expected[] = {
      "ABCDEFGHIJ", "BCDEFGHIJ", "CDEFGHIJ", "DEFGHIJ", "EFGHIJ", "FGHIJ", "GHIJ",
      "HIJ ... ABCDEFGHIJ", "IJ ... ABCDEFGHIJ", "J ... ABCDEFGHIJ",
      "ABCDEFGHIJ",  // back at the start
  };
  std::size_t scroll = 0;
  for (const char* shown : expected) {
    SCOPED_TRACE(shown);
    EXPECT_EQ(NextTickerView(line, 4, scroll), shown);
  }
  EXPECT_EQ(scroll, 1u);
}

TEST(NextTickerView, PositionBeyondAShorterLineStartsAgain) {
  std::size_t scroll = 15;
  EXPECT_EQ(NextTickerView("ABCDEFGHIJ", 4, scroll), "ABCDEFGHIJ");
  EXPECT_EQ(scroll, 1u);
  scroll = 10;
  EXPECT_EQ(NextTickerView("ABCDEFGHIJ", 4, scroll), "ABCDEFGHIJ");
  EXPECT_EQ(scroll, 1u);
}

TEST(NextTickerView, NothingFits) {
  std::size_t scroll = 0;
  EXPECT_EQ(NextTickerView("AB", 0, scroll), "AB");
  EXPECT_EQ(NextTickerView("AB", 0, scroll), "B");
  EXPECT_EQ(scroll, 0u);
}
