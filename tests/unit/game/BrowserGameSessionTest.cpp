#include "game/BrowserGameSession.h"

#include <gtest/gtest.h>

#include "game/GameLayout.h"

using namespace orvix;
using namespace orvix::refgame;

TEST(BrowserGameSession, LogsClicksZoomAndGameEventsInOrder) {
  std::vector<std::string> log;
  GameModel::Config config;
  config.reelTimeMs = 100;
  config.gameLengthSpins = 1;
  BrowserGameSession session(config, 100, [&](const std::string& line) { log.push_back(line); });
  session.Model().RigNextSpin({0, 0, 0});
  const Point anchor = BrowserFrame::AnchorInWindow();
  const Point betOne = layout::Offset(layout::kBetOnePoint, anchor);
  EXPECT_EQ(session.Click(betOne, 10), 1);
  EXPECT_EQ(session.Click(layout::Offset(layout::kSpinPoint, anchor), 20), 0);
  EXPECT_TRUE(session.Tick(120));
  EXPECT_EQ(session.Click({3, 3}, 130), -1);
  EXPECT_TRUE(session.KeyDown(0xBB, true));
  EXPECT_FALSE(session.KeyDown(0x30, false));
  EXPECT_TRUE(session.KeyDown(0x30, true));
  EXPECT_FALSE(session.KeyDown(0x30, true));
  const std::vector<std::string> expected = {
      "click x=" + std::to_string(betOne.x) + " y=" + std::to_string(betOne.y) + " button=1",
      "bet bet=2 tokens=100",
      "click x=" + std::to_string(anchor.x - 8) + " y=" + std::to_string(anchor.y + 291) + " button=0",
      "spin bet=2 tokens=98",
      "stop bet=2 tokens=118 reels=0,0,0 win=20",
      "gameover bet=2 tokens=118",
      "click x=3 y=3 button=-1",
      "zoom 110",
      "zoom 100",
  };
  EXPECT_EQ(log, expected);
}

TEST(BrowserGameSession, ZoomKeysStepThroughTheBrowsersLevels) {
  BrowserGameSession session(GameModel::Config{}, 100, nullptr);
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    session.KeyDown(0xBB, true);
    seen.push_back(session.Zoom());
  }
  for (int i = 0; i < 5; ++i) {
    session.KeyDown(0x6D, true);
    seen.push_back(session.Zoom());
  }
  EXPECT_EQ(seen, (std::vector<int>{110, 125, 150, 125, 110, 100, 90, 80}));
  for (int i = 0; i < 20; ++i) session.KeyDown(0xBD, true);
  EXPECT_EQ(session.Zoom(), 25);
}
