// Template files from the user's `templates` folder: which replace the built-in
// templates, which are refused and why, and which are ignored.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "res/resource.h"
#include "screen/image/BmpFile.h"
#include "screen/TemplateTable.h"
#include "screen/UserTemplates.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/PixelFixtures.h"

using namespace orvix;
using namespace orvix::testing;

namespace {

// Built-in templates: a uniform picture of the right size for every searched id.
class BuiltIn : public TemplateSource {
 public:
  bool Load(int id, CxImage& out) override {
    ++loads;
    const TemplateSize* entry = FindSearchedTemplate(id);
    if (!entry) {
      out.Destroy();
      return false;
    }
    out = Filled(entry->width, entry->height, kBuiltInColour);
    return true;
  }
  static constexpr Colour kBuiltInColour = 0x102030;
  int loads = 0;
};

CxImage Image(int w, int h, int bpp, Colour colour) {
  CxImage image;
  image.Create(w, h, bpp);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.SetPixelColor(x, y, RgbQuad{std::uint8_t(BlueOf(colour)), std::uint8_t(GreenOf(colour)), std::uint8_t(RedOf(colour))});
  return image;
}

Colour FirstPixel(const CxImage& image) {
  const std::uint8_t* p = image.Row(0);
  return MakeColour(p[2], p[1], p[0]);
}

}  // namespace

TEST(UserTemplates, GoodFilesReplaceBadOnesAreRefusedWithAReasonOthersAreIgnored) {
  ScratchDirectory dir;
  const std::string folder = dir.Path().string() + "/";
  ASSERT_TRUE(SaveBmpFile(folder + "998.bmp", Image(7, 23, 24, 0x00AA55)));  // replaces
  ASSERT_TRUE(SaveBmpFile(folder + "997.bmp", Image(6, 25, 8, 0x00AA55)));   // wrong depth
  ASSERT_TRUE(SaveBmpFile(folder + "996.bmp", Image(8, 25, 24, 0x00AA55)));  // wrong size
  WriteBytes(folder + "157.bmp", std::string(60, 'B'));         // not a bmp
  std::vector<std::uint8_t> truncated = EncodeBmp(Image(13, 13, 24, 0x00AA55));
  truncated.resize(100);
  WriteBytes(folder + "193.bmp", std::string(truncated.begin(), truncated.end()));
  std::filesystem::create_directory(folder + "165.bmp");        // a folder, not a file
  ASSERT_TRUE(SaveBmpFile(folder + "156.bmp", Image(7, 23, 24, 0x00AA55)));  // the skin: never searched
  ASSERT_TRUE(SaveBmpFile(folder + "12345.bmp", Image(7, 23, 24, 0x00AA55)));

  BuiltIn builtIn;
  UserTemplates templates(builtIn, folder);
  EXPECT_EQ(templates.Replaced(), std::vector<int>{IDB_ANCHOR_PRIMARY_1});

  const struct {
    int id;
    const char* reasonHas;
  } refused[] = {{IDB_ANCHOR_PRIMARY_2, "8 bits per pixel"},
                 {IDB_ANCHOR_PRIMARY_3, "8 x 25; template 996 is 7 x 25"},
                 {IDB_ANCHOR_FALLBACK_1, "not a .bmp file"},
                 {IDB_PROBE_SPIN, "not a file"},
                 {IDB_ANCHOR_FALLBACK_2, "truncated"}};
  ASSERT_EQ(templates.Refusals().size(), std::size(refused));
  for (const auto& r : refused) {
    SCOPED_TRACE(r.id);
    bool seen = false;
    for (const TemplateRefusal& refusal : templates.Refusals()) {
      if (refusal.id != r.id) continue;
      seen = true;
      EXPECT_EQ(refusal.file, folder + std::to_string(r.id) + ".bmp");
      EXPECT_NE(refusal.reason.find(r.reasonHas), std::string::npos) << refusal.reason;
    }
    EXPECT_TRUE(seen);
    // The built-in template stays.
    CxImage image;
    ASSERT_TRUE(templates.Load(r.id, image));
    EXPECT_EQ(FirstPixel(image), BuiltIn::kBuiltInColour);
  }

  CxImage image;
  builtIn.loads = 0;
  ASSERT_TRUE(templates.Load(IDB_ANCHOR_PRIMARY_1, image));
  EXPECT_EQ(FirstPixel(image), 0x00AA55u);
  EXPECT_EQ(builtIn.loads, 0);
  // Ids outside the table come from the built-in source as before.
  EXPECT_FALSE(templates.Load(12345, image));
}

TEST(UserTemplates, NoFolderChangesNothing) {
  BuiltIn builtIn;
  UserTemplates templates(builtIn, "/nonexistent-folder/templates/");
  EXPECT_TRUE(templates.Replaced().empty());
  EXPECT_TRUE(templates.Refusals().empty());
  CxImage image;
  ASSERT_TRUE(templates.Load(IDB_ANCHOR_PRIMARY_1, image));
  EXPECT_EQ(FirstPixel(image), BuiltIn::kBuiltInColour);
}
