// A page that puts the game at a fractional position. Real browsers were seen
// to draw it on whole pixels (a layout position is rounded; a CSS transform
// keeps the canvas's inside exact and blends only its outer row and column
// with the page), and then the game is found, read and clicked as anywhere
// else. A browser that blends every pixel with its neighbour instead draws no
// exact picture: the game must not be found, and nothing is clicked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "game/GameLayout.h"
#include "play/ButtonIndex.h"
#include "play/PlayFlags.h"
#include "screen/GameScreen.h"
#include "sim/SimBrowserGame.h"
#include "sim/SimDesktop.h"
#include "tests/support/BrowserGameScene.h"
#include "tests/support/ScopedPlayFlags.h"

using namespace orvix;
namespace layout = orvix::refgame::layout;

namespace {

// The picture moved right and down by (quartersX / 4, quartersY / 4) pixels
// and sampled bilinearly: each pixel a weighted mean of itself and its left,
// upper and upper-left neighbours.
void BlendByQuarters(CxImage& picture, int quartersX, int quartersY) {
  const CxImage source = picture;
  const int width = static_cast<int>(picture.GetWidth());
  const int height = static_cast<int>(picture.GetHeight());
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* here = source.Row(y);
    const std::uint8_t* above = source.Row(std::max(0, y - 1));
    std::uint8_t* out = picture.Row(y);
    for (int x = 0; x < width; ++x) {
      const int left = std::max(0, x - 1);
      for (int c = 0; c < 3; ++c) {
        const int sum = (4 - quartersX) * (4 - quartersY) * here[3 * x + c] +
                        quartersX * (4 - quartersY) * here[3 * left + c] +
                        (4 - quartersX) * quartersY * above[3 * x + c] + quartersX * quartersY * above[3 * left + c];
        out[3 * x + c] = static_cast<std::uint8_t>((sum + 8) / 16);
      }
    }
  }
}

// Draws the browser's window moved by quarter pixels from now on.
void Blend(orvix::testing::BrowserGameScene& scene, int quartersX, int quartersY) {
  SimDesktop::Window& w = scene.desktop.Get(scene.browser->Window());
  w.painter = [paint = w.painter, quartersX, quartersY](CxImage& picture) {
    paint(picture);
    BlendByQuarters(picture, quartersX, quartersY);
  };
}

TEST(FractionalPageOffset, BlendedPicturesAreNeverFoundNorClicked) {
  struct Case {
    int quartersX, quartersY;
  } cases[] = {{2, 0}, {0, 2}, {2, 2}, {1, 3}, {3, 1}, {1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "moved by " << c.quartersX << "/4, " << c.quartersY << "/4");
    orvix::testing::BrowserGameScene scene;
    Blend(scene, c.quartersX, c.quartersY);
    EXPECT_FALSE(scene.Locate(20));
    EXPECT_FALSE(scene.game.IsLocated());
    const orvix::testing::ScopedPlayFlags autoPlay(PlayFlags{.running = true});
    scene.game.PlayPresses({kButtonBetOne, kButtonSpin});
    EXPECT_TRUE(scene.desktop.clicks.empty());
    EXPECT_TRUE(scene.browser->Clicks().empty());
  }
}

TEST(FractionalPageOffset, TheSamePageUnblendedIsFoundReadAndClicked) {
  // The control for the cases above: only the blending keeps the game unseen.
  orvix::testing::BrowserGameScene scene;
  ASSERT_TRUE(scene.Locate(20));
  const Point anchor = SimBrowserGame::AnchorInWindow();
  EXPECT_EQ((Point{scene.game.anchorX, scene.game.anchorY}), anchor);  // window coordinates
  EXPECT_EQ(scene.game.ReadState(), "XXX1.");
  EXPECT_EQ(scene.game.ReadTokens(), 4321);
  const orvix::testing::ScopedPlayFlags autoPlay(PlayFlags{.running = true});
  scene.game.PlayPresses({kButtonBetOne});
  ASSERT_EQ(scene.browser->Clicks().size(), 1u);
  EXPECT_EQ(scene.browser->Clicks()[0].button, kButtonBetOne);
  EXPECT_EQ(scene.browser->Model().Bet(), 2);
}

}  // namespace
