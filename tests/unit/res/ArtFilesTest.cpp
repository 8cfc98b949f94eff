// The committed skin, button faces, sprites, icons and start-up sound are
// exactly what the art tool draws now, so that a hand edit of one is noticed
// here instead of being lost at the next draw.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "res/art/Art.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(ArtFiles, AreTheArtToolsOutputByteForByte) {
  // The skin 156; the 24 faces 138-155 and 159-164; the sprites 158, 183-188
  // and 195; the icons 128, 133 and 134; the sound.
  std::set<std::string> expected{"156.bmp", "158.bmp", "195.bmp", "128.ico", "133.ico", "134.ico", "Tessor.wav"};
  for (int id = 138; id <= 155; ++id) expected.insert(std::to_string(id) + ".bmp");
  for (int id = 159; id <= 164; ++id) expected.insert(std::to_string(id) + ".bmp");
  for (int id = 183; id <= 188; ++id) expected.insert(std::to_string(id) + ".bmp");

  std::set<std::string> drawn;
  for (const orvix::art::ArtFile& file : orvix::art::DrawAllArt()) {
    SCOPED_TRACE(file.name);
    EXPECT_TRUE(drawn.insert(file.name).second) << "drawn twice";
    ASSERT_FALSE(file.bytes.empty());
    const std::vector<std::uint8_t> committed = ReadFile(std::string(ORVIX_RES_DIR) + "/" + file.name);
    EXPECT_EQ(file.bytes.size(), committed.size());
    EXPECT_TRUE(file.bytes == committed) << "res/" << file.name << " is not what the art tool draws: run build/native/draw-art";
  }
  EXPECT_EQ(drawn, expected);
}
