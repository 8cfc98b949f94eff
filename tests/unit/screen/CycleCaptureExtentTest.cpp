// How far a search cycle can read, and a snapshot that takes only that part.
#include "screen/CycleCaptureExtent.h"

#include <gtest/gtest.h>

#include <map>

#include "play/ReaderReach.h"
#include "screen/CachedTemplates.h"
#include "screen/ScreenAccess.h"
#include "sim/SimDesktop.h"
#include "tests/support/PixelFixtures.h"

using namespace orvix;
using namespace orvix::testing;

TEST(CycleCaptureExtent, ReachIsTheFarthestCheckOrReadingAreaFromTheAnchor) {
  // Left: the win display (X - 309). Top: the play-again search area (Y - 66)
  // with the upper orange check (- 23) around a find at its top. Right: that
  // area's right edge (X + 216) with the dark check (+ 140). Bottom: the spin
  // and bet-max probes (Y + 313).
  EXPECT_EQ(CycleReach(ReaderReach()), (AreaOffset{-309, -66 - 23, 216 + 140, 313}));
}

TEST(CycleCaptureExtent, RegionSevenAroundAnAnchor) {
  // Region 7 around (300, 200) is (275, 175, 325, 225).
  EXPECT_EQ(CycleCaptureExtent(PixelArea{275, 175, 325, 225}, ReaderReach()),
            (PixelArea{275 - 309, 175 - 89, 325 + 356, 225 + 313}));
}

namespace {

constexpr Colour kBackground = 0x804000;

class PartialSnapshot : public ::testing::Test {
 protected:
  class NoTemplates : public TemplateSource {
    bool Load(int, CxImage&) override { return false; }
  };
  PartialSnapshot() : desktop(800, 600), access(desktop, none) {
    desktop.SetBackground(kBackground);
    game = desktop.AddWindow("Browser", "Corvana", WindowRect{100, 50, 300, 200});
    CxImage picture = Filled(200, 150, 0xC0C0C0);
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 200; ++x) Put(picture, x, y, MakeColour(x, y, 7));
    desktop.Get(game).picture = picture;
  }
  CxImage Area(int l, int t, int r, int b) {
    CxImage out;
    access.CaptureArea(game, l, t, r, b, out);
    return out;
  }

  SimDesktop desktop;
  NoTemplates none;
  ScreenAccess access;
  WindowId game = 0;
};

}  // namespace

TEST_F(PartialSnapshot, TakesOnlyThePartAndKeepsWindowCoordinates) {
  ASSERT_TRUE(access.RefreshWindowSnapshot(game, PixelArea{30, 20, 69, 59}));
  EXPECT_EQ(access.SnapshotArea(), (PixelArea{30, 20, 69, 59}));
  EXPECT_EQ(access.Snapshot().GetWidth(), 40u);
  EXPECT_EQ(access.Snapshot().GetHeight(), 40u);
  const CxImage area = Area(40, 25, 42, 26);
  EXPECT_EQ(At(area, 0, 0), MakeColour(40, 25, 7));
  EXPECT_EQ(At(area, 2, 1), MakeColour(42, 26, 7));
  EXPECT_EQ(access.MissedReads(), 0);
}

TEST_F(PartialSnapshot, IsClippedToTheWindowRectangleTakenInclusively) {
  ASSERT_TRUE(access.RefreshWindowSnapshot(game, PixelArea{-50, -60, 500, 400}));
  EXPECT_EQ(access.SnapshotArea(), (PixelArea{0, 0, 200, 150}));
  ASSERT_TRUE(access.RefreshWindowSnapshot(game, PixelArea{150, 100, 400, 300}));
  EXPECT_EQ(access.SnapshotArea(), (PixelArea{150, 100, 200, 150}));
  // Beyond the window is black in any snapshot, and not a missed read.
  const CxImage area = Area(199, 149, 203, 152);
  EXPECT_EQ(At(area, 0, 0), MakeColour(199, 149, 7));
  EXPECT_EQ(At(area, 1, 1), kBackground) << "the extra column and row show the screen beside the window";
  EXPECT_EQ(At(area, 4, 3), 0u);
  EXPECT_EQ(access.MissedReads(), 0);
}

TEST_F(PartialSnapshot, AReadOfTheWindowOutsideThePartIsRecorded) {
  ASSERT_TRUE(access.RefreshWindowSnapshot(game, PixelArea{30, 20, 69, 59}));
  const CxImage area = Area(60, 50, 75, 55);
  EXPECT_EQ(access.MissedReads(), 1);
  EXPECT_EQ(access.LastMissedRead(), (PixelArea{60, 50, 75, 55}));
  EXPECT_EQ(At(area, 0, 0), MakeColour(60, 50, 7));
  EXPECT_EQ(At(area, 15, 0), 0u) << "not taken: black";
}

TEST_F(PartialSnapshot, WholeWindowSnapshotsTakeEverything) {
  access.SetWholeWindowSnapshots(true);
  ASSERT_TRUE(access.RefreshWindowSnapshot(game, PixelArea{30, 20, 69, 59}));
  EXPECT_EQ(access.SnapshotArea(), (PixelArea{0, 0, 200, 150}));
  EXPECT_EQ(access.Snapshot().GetWidth(), 201u);
  Area(0, 0, 200, 150);
  EXPECT_EQ(access.MissedReads(), 0);
}

namespace {
class CountingTemplates : public TemplateSource {
 public:
  std::map<int, int> asked;
  bool Load(int id, CxImage& out) override {
    ++asked[id];
    if (id != 7) return false;
    out = Filled(3, 2, 0x123456);
    return true;
  }
};
}  // namespace

TEST(CachedTemplates, DecodesEachTemplateOnceAndKeepsAbsentOnesAbsent) {
  CountingTemplates source;
  CachedTemplates cache(source);
  CxImage out;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(cache.Load(7, out));
    EXPECT_EQ(out.GetWidth(), 3u);
    EXPECT_EQ(At(out, 1, 1), 0x123456u);
    EXPECT_FALSE(cache.Load(8, out));
    EXPECT_FALSE(out.IsValid());
  }
  EXPECT_EQ(source.asked[7], 1);
  EXPECT_EQ(source.asked[8], 3) << "an absent template is asked for again";
}
