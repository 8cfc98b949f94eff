// The committed template files are exactly what the cutter cuts from the game now.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/TemplateCutter.h"
#include "screen/image/BmpFile.h"

using namespace orvix;
using namespace orvix::refgame;

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(TemplateFiles, AreTheFreshCutsByteForByte) {
  ASSERT_EQ(AllTemplateSpecs().size(), 29u);
  for (const TemplateSpec& entry : AllTemplateSpecs()) {
    CxImage cut;
    ASSERT_TRUE(CutTemplate(entry.id, cut)) << entry.id;
    EXPECT_EQ(cut.GetWidth(), static_cast<std::uint32_t>(entry.width)) << entry.id;
    EXPECT_EQ(cut.GetHeight(), static_cast<std::uint32_t>(entry.height)) << entry.id;
    EXPECT_EQ(cut.GetBpp(), 24u) << entry.id;
    const std::vector<std::uint8_t> onDisk = ReadFile(std::string(ORVIX_RES_DIR) + "/" + std::to_string(entry.id) + ".bmp");
    EXPECT_EQ(EncodeBmp(cut), onDisk) << entry.id << ".bmp is stale: run build/native/cut-templates";
  }
}

TEST(TemplateFiles, DigitGlyphsHoldOnlyTheirSetsTwoColours) {
  for (const auto& [ids, kept, other] : {std::tuple{OrangeDigitTemplates(), 0x37A8E6u, 0x000000u},
                                         std::tuple{DarkDigitTemplates(), 0x000000u, 0x646464u}}) {
    for (int id : ids) {
      CxImage glyph;
      ASSERT_TRUE(CutTemplate(id, glyph));
      int keptPixels = 0;
      for (std::uint32_t y = 0; y < glyph.GetHeight(); ++y)
        for (std::uint32_t x = 0; x < glyph.GetWidth(); ++x) {
          const std::uint8_t* p = glyph.Row(y) + 3 * x;
          const Colour c = MakeColour(p[2], p[1], p[0]);
          EXPECT_TRUE(c == kept || c == other) << id;
          keptPixels += c == kept;
        }
      EXPECT_GT(keptPixels, 10) << id;
    }
  }
}

TEST(TemplateFiles, UnknownIdsAreNotCut) {
  CxImage image;
  for (int id : {0, -1, 100, 999, 183}) EXPECT_FALSE(CutTemplate(id, image)) << id;
  EXPECT_FALSE(image.IsValid());
}
