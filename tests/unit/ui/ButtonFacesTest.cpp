#include "ui/ButtonFaces.h"

#include <gtest/gtest.h>

namespace orvix {
namespace {

TEST(ButtonFacesTest, FaceChoiceTakesPressedThenHoverThenDisabled) {
  struct Case {
    bool pressed, hover, disabled;
    Face face;
  } const cases[] = {
      {false, false, false, Face::Normal},  {true, false, false, Face::Pressed}, {true, true, false, Face::Pressed},
      {true, true, true, Face::Pressed},    {false, true, false, Face::Hover},   {false, true, true, Face::Hover},
      {false, false, true, Face::Disabled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pressed " << c.pressed << " hover " << c.hover << " disabled " << c.disabled);
    EXPECT_EQ(ChooseFace(c.pressed, c.hover, c.disabled), c.face);
  }
}

TEST(ButtonFacesTest, AutoPlayLookSwitchesFacesAndTheHintButtons) {
  struct Case {
    bool running, expanded;
    int normal, hover, pressed, disabled;
    bool showHint, playHint;
  } const cases[] = {
      {true, true, 153, 154, 155, 159, false, false},
      {true, false, 153, 154, 155, 159, false, false},
      {false, true, 150, 151, 152, 164, true, true},
      {false, false, 150, 151, 152, 164, false, true},  // collapsed: Show Hint stays disabled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "running " << c.running << " expanded " << c.expanded);
    const AutoPlayLook look = LookForAutoPlay(c.running, c.expanded);
    EXPECT_EQ(look.autoPlayFaces.normal, c.normal);
    EXPECT_EQ(look.autoPlayFaces.hover, c.hover);
    EXPECT_EQ(look.autoPlayFaces.pressed, c.pressed);
    EXPECT_EQ(look.autoPlayFaces.disabled, c.disabled);
    EXPECT_EQ(look.showHintEnabled, c.showHint);
    EXPECT_EQ(look.playHintEnabled, c.playHint);
  }
}

TEST(ButtonFacesTest, CollapseButtonShowsCollapseOrExpandFaces) {
  EXPECT_EQ(CollapseButtonFaces(true).normal, 138);
  EXPECT_EQ(CollapseButtonFaces(true).disabled, 160);
  EXPECT_EQ(CollapseButtonFaces(false).normal, 141);
  EXPECT_EQ(CollapseButtonFaces(false).disabled, 161);
}

}  // namespace
}  // namespace orvix
