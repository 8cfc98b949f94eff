#include "ui/HintPicture.h"

#include <gtest/gtest.h>

#include "screen/GameScreen.h"

namespace orvix {
namespace {

TEST(HintPictureTest, StateStringChoosesTheSprites) {
  const std::vector<SpriteDraw> play = {{kSpritePlay, {60, 72}}};
  const std::vector<SpriteDraw> lit = {
      {kSpriteLeverGold, {129, 80}}, {kSpriteBetOneLit, {25, 72}}, {kSpriteBetMaxLit, {25, 110}}};
  const std::vector<SpriteDraw> grey = {
      {kSpriteLeverGrey, {129, 80}}, {kSpriteBetOneGrey, {25, 72}}, {kSpriteBetMaxGrey, {25, 110}}};
  struct Case {
    std::string state;
    std::vector<SpriteDraw> draws;
  } const cases[] = {
      {"XXX1X", play}, {"XXX1.", lit}, {"X..1.", grey}, {"XX.1.", grey}, {".XX3.", lit},
      {"XXX1", lit},  // a fifth character missing counts as no play again
      {kNotLocatedState, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state.substr(0, 8));
    EXPECT_EQ(SpritesForState(c.state), c.draws);
  }
}

TEST(HintPictureTest, SpriteIdsFollowTheSlots) {
  EXPECT_EQ(kSpriteBitmapIds[kSpriteMarker], 158);
  EXPECT_EQ(kSpriteBitmapIds[kSpriteBetOneLit], 184);
  EXPECT_EQ(kSpriteBitmapIds[kSpriteBetMaxLit], 185);
  EXPECT_EQ(kSpriteBitmapIds[kSpriteLeverGold], 183);
  EXPECT_EQ(kSpriteBitmapIds[kSpritePlay], 195);
  EXPECT_EQ(kSpriteBitmapIds[kSpriteBetOneGrey], 188);
  EXPECT_EQ(kSpriteBitmapIds[kSpriteBetMaxGrey], 187);
  EXPECT_EQ(kSpriteBitmapIds[kSpriteLeverGrey], 186);
}

TEST(HintPictureTest, MarkerIsDrawnTwelvePixelsAboveTheFirstPressByOnePaintOnly) {
  HintPicture picture;
  picture.SetState("XXX3.");
  picture.MarkNextPress({1, 1, 0});
  const std::vector<SpriteDraw> first = picture.Paint();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.back(), (SpriteDraw{kSpriteMarker, {25, 60}}));
  const std::vector<SpriteDraw> second = picture.Paint();
  for (const SpriteDraw& d : second) EXPECT_NE(d.sprite, kSpriteMarker);
}

TEST(HintPictureTest, MarkerWaitsWhileTheGameIsNotLocated) {
  HintPicture picture;
  picture.MarkNextPress({0});
  EXPECT_TRUE(picture.Paint().empty()) << "right after construction only the background shows";
  picture.SetState("XXX1.");
  const std::vector<SpriteDraw> draws = picture.Paint();
  ASSERT_FALSE(draws.empty());
  EXPECT_EQ(draws.back(), (SpriteDraw{kSpriteMarker, {129, 68}}));
}

TEST(HintPictureTest, EmptyPressListKeepsTheMarkerAndIndexThreeClearsIt) {
  HintPicture picture;
  picture.MarkNextPress({4});
  picture.MarkNextPress({});
  EXPECT_EQ(picture.PendingMarker(), (Point{60, 72}));
  picture.MarkNextPress({3});
  EXPECT_EQ(picture.PendingMarker(), (Point{-1, -1}));
  picture.SetState("XXX1.");
  for (const SpriteDraw& d : picture.Paint()) EXPECT_NE(d.sprite, kSpriteMarker);
}

}  // namespace
}  // namespace orvix
