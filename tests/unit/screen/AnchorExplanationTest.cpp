// The "why not found" report on the reference game, and a template cut from the
// user's own screen that finds a game the built-in templates miss.
#include <gtest/gtest.h>

#include "screen/GameScreen.h"
#include "res/resource.h"
#include "screen/AnchorExplanation.h"
#include "screen/image/BmpFile.h"
#include "screen/SnapshotCut.h"
#include "screen/TemplateTable.h"
#include "screen/UserTemplates.h"
#include "sim/SimBrowserGame.h"
#include "sim/SimDesktop.h"
#include "tests/support/ScratchDirectory.h"

using namespace orvix;

namespace {

struct Scene {
  explicit Scene(refgame::GameModel::Config config = {}, int zoom = 100)
      : browser(desktop, WindowRect{40, 30, 1240, 1000}, config, zoom) {}
  // Search cycles until the game is located and confirmed.
  bool Locate() {
    for (int i = 0; i < 8; ++i)
      if (game.FindGameArea() && game.Locator().confirmedWindow == game.gameWindow) return true;
    return false;
  }
  // The explanation works on the last cycle's snapshot (one cycle takes it).
  std::vector<AnchorExplanation> Explain() {
    if (!game.Screen().Snapshot().IsValid()) game.FindGameArea();
    return ExplainAnchors(game.Screen(), game.gameWindow);
  }
  SimDesktop desktop{1920, 1080};
  BmpDirectoryTemplates templates{ORVIX_RES_DIR};
  GameScreen game{desktop, templates};
  SimBrowserGame browser;
};

const AnchorExplanation& Of(const std::vector<AnchorExplanation>& all, int id) {
  for (const AnchorExplanation& e : all)
    if (e.id == id) return e;
  static const AnchorExplanation none;
  ADD_FAILURE() << "no explanation for " << id;
  return none;
}

}  // namespace

TEST(AnchorExplanation, ReferenceGameMatchesExactlyWhereTheLocatorFindsIt) {
  Scene scene;
  ASSERT_TRUE(scene.Locate());
  const Point anchor = SimBrowserGame::AnchorInWindow();
  const std::vector<AnchorExplanation> all = scene.Explain();
  ASSERT_EQ(all.size(), 5u);
  const int ids[] = {IDB_ANCHOR_PRIMARY_1, IDB_ANCHOR_PRIMARY_2, IDB_ANCHOR_PRIMARY_3, IDB_ANCHOR_FALLBACK_1,
                     IDB_ANCHOR_FALLBACK_2};
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].id, ids[i]);
    EXPECT_EQ(all[i].allowedTolerance, i < 3 ? 35 : 25) << all[i].id;
  }

  // The template the locator took is found, exactly, at the anchor.
  const AnchorExplanation& taken = Of(all, scene.game.AnchorTemplateId());
  EXPECT_EQ(taken.where, anchor);
  EXPECT_EQ(taken.neededTolerance, 0);
  EXPECT_TRUE(taken.Found()) << DescribeExplanation(taken);
  EXPECT_EQ(DescribeExplanation(taken).substr(DescribeExplanation(taken).size() - 7), ": found");

  // 998, the lamp in its normal look, also matches there exactly; its colour
  // checks are the locator's: it took 998 exactly when they pass.
  const AnchorExplanation& lamp = Of(all, IDB_ANCHOR_PRIMARY_1);
  EXPECT_EQ(lamp.where, anchor);
  EXPECT_EQ(lamp.neededTolerance, 0);
  EXPECT_TRUE(lamp.Matches());
  EXPECT_EQ(lamp.dark.minimum, 50);
  EXPECT_EQ(lamp.dark.tolerance, 5);
  EXPECT_EQ(lamp.orangeBelow.minimum, 10);
  EXPECT_EQ(lamp.orangeBelow.tolerance, 35);
  EXPECT_EQ(lamp.Found(), scene.game.AnchorTemplateId() == IDB_ANCHOR_PRIMARY_1) << DescribeExplanation(lamp);
  EXPECT_NE(DescribeExplanation(lamp).find("998: best at (" + std::to_string(anchor.x) + "," +
                                           std::to_string(anchor.y) + "), needs tolerance 0, allowed 35; dark "),
            std::string::npos)
      << DescribeExplanation(lamp);
}

TEST(AnchorExplanation, ALampThreeLevelsOffNeedsToleranceThree) {
  for (const int shift : {3, -3}) {
    SCOPED_TRACE(shift);
    refgame::GameModel::Config config;
    config.lampShift = shift;
    Scene scene(config);
    ASSERT_TRUE(scene.Locate());
    const std::vector<AnchorExplanation> all = scene.Explain();
    for (int id : {IDB_ANCHOR_PRIMARY_1, scene.game.AnchorTemplateId()}) {
      const AnchorExplanation& e = Of(all, id);
      EXPECT_EQ(e.where, SimBrowserGame::AnchorInWindow()) << id;
      EXPECT_EQ(e.neededTolerance, 3) << id;
      EXPECT_TRUE(e.Matches()) << id;
    }
    EXPECT_TRUE(Of(all, scene.game.AnchorTemplateId()).Found());
  }
}

TEST(AnchorExplanation, AZoomedGameIsFoundAtNoAllowedTolerance) {
  Scene scene({}, 125);
  for (const AnchorExplanation& e : scene.Explain()) {
    SCOPED_TRACE(e.id);
    ASSERT_TRUE(e.hasCandidate);
    EXPECT_GT(e.neededTolerance, e.allowedTolerance);
    EXPECT_FALSE(e.Found());
    EXPECT_NE(DescribeExplanation(e).find("not found"), std::string::npos);
  }
}

TEST(AnchorExplanation, ATemplateCutFromTheUsersScreenFindsAGameTheBuiltInOnesMiss) {
  refgame::GameModel::Config config;
  config.lampShift = 40;  // more than any tolerance the search allows
  Scene scene(config);
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(scene.game.FindGameArea());
  // The report points at the lamp: 40 levels off, more than allowed.
  const std::vector<AnchorExplanation> all = scene.Explain();
  for (int id : {IDB_ANCHOR_PRIMARY_1, IDB_ANCHOR_FALLBACK_1}) {
    EXPECT_EQ(Of(all, id).where, SimBrowserGame::AnchorInWindow()) << id;
    EXPECT_EQ(Of(all, id).neededTolerance, 40) << id;
    EXPECT_FALSE(Of(all, id).Found()) << id;
  }

  // The lamp's 13 x 13 core around the anchor: top-left 6 left and 6 up.
  const Point anchor = SimBrowserGame::AnchorInWindow();
  CxImage cut;
  std::string why;
  ASSERT_TRUE(CutFromSnapshot(scene.game.Screen().Snapshot(), IDB_ANCHOR_FALLBACK_1, Point{anchor.x - 6, anchor.y - 6},
                              cut, why))
      << why;
  orvix::testing::ScratchDirectory dir;
  const std::string folder = dir.Path().string() + "/";
  ASSERT_TRUE(SaveBmpFile(UserTemplateFile(folder, IDB_ANCHOR_FALLBACK_1), cut));

  UserTemplates own(scene.templates, folder);
  ASSERT_TRUE(own.Refusals().empty());
  GameScreen game(scene.desktop, own);
  bool found = false;
  for (int i = 0; i < 8 && !found; ++i) found = game.FindGameArea();
  ASSERT_TRUE(found);
  EXPECT_EQ((Point{game.anchorX, game.anchorY}), anchor);
  EXPECT_EQ(game.AnchorTemplateId(), IDB_ANCHOR_FALLBACK_1);
}

TEST(SnapshotCut, RefusesUnknownIdsAndRectanglesOutsideTheSnapshot) {
  CxImage snapshot;
  snapshot.Create(100, 50, 24);
  CxImage out;
  std::string why;
  EXPECT_FALSE(CutFromSnapshot(snapshot, 156, Point{0, 0}, out, why));
  EXPECT_NE(why.find("156"), std::string::npos);
  EXPECT_FALSE(CutFromSnapshot(snapshot, IDB_ANCHOR_PRIMARY_1, Point{94, 0}, out, why));  // 7 wide: 94..100
  EXPECT_FALSE(CutFromSnapshot(snapshot, IDB_ANCHOR_PRIMARY_1, Point{0, 28}, out, why));  // 23 high: 28..50
  EXPECT_FALSE(CutFromSnapshot(snapshot, IDB_ANCHOR_PRIMARY_1, Point{-1, 0}, out, why));
  EXPECT_TRUE(CutFromSnapshot(snapshot, IDB_ANCHOR_PRIMARY_1, Point{93, 27}, out, why)) << why;
  EXPECT_EQ(out.GetWidth(), 7u);
  EXPECT_EQ(out.GetHeight(), 23u);
}

TEST(TemplateTable, HoldsEveryTemplateTheProgramSearchesAtItsSize) {
  // The sizes of the reference template table.
  const struct {
    int id, w, h;
  } sizes[] = {{998, 7, 23}, {997, 6, 25}, {996, 7, 25}, {157, 13, 13}, {193, 13, 13}, {165, 11, 22},
               {166, 9, 8},  {190, 6, 6},  {167, 11, 8}, {191, 10, 9},  {192, 12, 9},  {175, 4, 10},
               {174, 7, 10}, {169, 4, 10}, {198, 7, 10}};
  for (const auto& s : sizes) {
    const TemplateSize* entry = FindSearchedTemplate(s.id);
    ASSERT_NE(entry, nullptr) << s.id;
    EXPECT_EQ(entry->width, s.w) << s.id;
    EXPECT_EQ(entry->height, s.h) << s.id;
  }
  EXPECT_EQ(SearchedTemplates().size(), 29u);
  EXPECT_EQ(FindSearchedTemplate(156), nullptr);
}
