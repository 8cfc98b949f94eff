#include "ui/SkinLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvix {
namespace {

TEST(SkinLayoutTest, PanesOfTheExpandedClientLieOnTheStatusBarAndInTheStatsBox) {
  const auto panes = PaneRectangles(227, 328);
  EXPECT_EQ(panes[0], (WindowRect{9, 309, 152, 326}));
  EXPECT_EQ(panes[1], (WindowRect{168, 309, 227, 324}));
  EXPECT_EQ(panes[2], (WindowRect{9, 190, 111, 205}));
  EXPECT_EQ(panes[3], (WindowRect{112, 191, 222, 204}));
  EXPECT_EQ(panes[4], (WindowRect{9, 203, 222, 218}));
}

TEST(SkinLayoutTest, PanesOfTheCollapsedClientKeepTheStatusLineAndLoseTheStats) {
  const auto panes = PaneRectangles(227, 328 - kCollapseStep);
  EXPECT_EQ(panes[0], (WindowRect{9, 77, 152, 94}));
  EXPECT_EQ(panes[1], (WindowRect{168, 77, 227, 92}));
  for (int pane = 2; pane <= 4; ++pane) {
    SCOPED_TRACE(pane);
    EXPECT_LT(panes[pane].bottom, 0) << "the stats panes lie above the collapsed client area";
  }
}

TEST(SkinLayoutTest, StartUpPlacesTheButtonsAndTheTickerPlaceholderInPixels) {
  const auto buttons = ButtonPlaces();
  const ControlPlace expected[] = {
      {1004, 17, 237, 104, 32}, {1005, 17, 271, 104, 32}, {1003, 121, 237, 104, 32}, {1006, 121, 271, 104, 32}};
  for (const ControlPlace& want : expected) {
    SCOPED_TRACE(want.id);
    bool found = false;
    for (const ControlPlace& place : buttons) found = found || place == want;
    EXPECT_TRUE(found);
  }
  EXPECT_EQ(TickerPlaceholderPlace(227, 328), (ControlPlace{1010, 152, 311, 71, 14}));
}

TEST(SkinLayoutTest, ScalingTableGivesTheWindowSizeForEachDisplaySetting) {
  struct Case {
    int dpi;
    std::optional<Size> size;
  } const cases[] = {
      {96, std::nullopt},   {72, std::nullopt},     {120, Size{233, 387}}, {121, Size{233, 396}},
      {144, Size{233, 396}}, {145, Size{233, 455}}, {192, Size{233, 455}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    EXPECT_EQ(ScaledWindowSize(c.dpi, {227, 328}), c.size);
  }
}

TEST(SkinLayoutTest, DisplayDpiIsTheMeanOfBothAxesRoundedDown) {
  EXPECT_EQ(DisplayDpi(96, 96), 96);
  EXPECT_EQ(DisplayDpi(144, 145), 144);
  EXPECT_EQ(DisplayDpi(96, 97), 96);
}

TEST(SkinLayoutTest, ScaledDisplayMovesTheHintPanel) {
  EXPECT_EQ(ScaledHintDisplayPlace(), (ControlPlace{1009, 8, 11, 220, 180}));
}

// A move to a monitor of another scale lays the window out as a start on that
// monitor would: the scaling table's sizes and places, the window's corner
// where the system suggests.
TEST(SkinLayoutTest, ADpiChangeGivesTheStartUpLayoutOfTheNewDpiAtTheSuggestedCorner) {
  const Size skin{227, 328};
  const Size client{227, 328};
  const ControlPlace buttons[] = {
      {1004, 17, 237, 104, 32}, {1005, 17, 271, 104, 32}, {1003, 121, 237, 104, 32}, {1006, 121, 271, 104, 32}};
  struct Case {
    int dpi;
    std::optional<Size> window;
    std::optional<Size> clientArea;
    ControlPlace hint;
  } const cases[] = {
      {96, std::nullopt, Size{227, 328}, {1009, 11, 11, 206, 177}},
      {120, Size{233, 387}, std::nullopt, {1009, 8, 11, 220, 180}},
      {144, Size{233, 396}, std::nullopt, {1009, 8, 11, 220, 180}},
      {192, Size{233, 455}, std::nullopt, {1009, 8, 11, 220, 180}},
  };
  const WindowRect suggested{300, 200, 300 + 350, 200 + 500};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    const DisplayLayout atStart = LayoutForDisplay(c.dpi, client, skin);
    const DpiChangeLayout change = LayoutForDpiChange(c.dpi, &suggested, client, skin);
    EXPECT_EQ(change.layout, atStart);
    EXPECT_EQ(change.windowPosition, (Point{300, 200}));
    EXPECT_EQ(change.layout.windowSize, c.window);
    EXPECT_EQ(change.layout.clientSize, c.clientArea);
    EXPECT_EQ(change.layout.hintDisplay, c.hint);
    EXPECT_EQ(change.layout.tickerPlaceholder, (ControlPlace{1010, 152, 311, 71, 14}));
    for (const ControlPlace& want : buttons) {
      SCOPED_TRACE(want.id);
      EXPECT_NE(std::find(change.layout.buttons.begin(), change.layout.buttons.end(), want),
                change.layout.buttons.end());
    }
  }
  EXPECT_EQ(LayoutForDpiChange(144, nullptr, client, skin).windowPosition, std::nullopt)
      << "without a suggestion the window stays where it is";
}

TEST(SkinLayoutTest, AScaledDisplayWithoutASkinKeepsTheWindowAndTheHintDisplay) {
  const DisplayLayout layout = LayoutForDisplay(144, {227, 328}, std::nullopt);
  EXPECT_EQ(layout.windowSize, std::nullopt);
  EXPECT_EQ(layout.clientSize, std::nullopt);
  EXPECT_EQ(layout.hintDisplay, std::nullopt);
}

}  // namespace
}  // namespace orvix
