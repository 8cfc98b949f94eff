// The templates built into orvix are the searched templates of res/, byte for
// byte, and load as the files do.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "app/linux/EmbeddedTemplates.h"
#include "screen/TemplateTable.h"

using namespace orvix;
using namespace orvix::linuxapp;

namespace {

std::vector<std::uint8_t> ResFile(int id) {
  std::ifstream in(std::string(ORVIX_RES_DIR) + "/" + std::to_string(id) + ".bmp", std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(EmbeddedTemplates, HoldEverySearchedTemplateAndNothingElse) {
  std::vector<int> embedded, searched;
  for (const EmbeddedFile& file : EmbeddedTemplateFiles()) embedded.push_back(file.id);
  for (const TemplateSize& entry : SearchedTemplates()) searched.push_back(entry.id);
  std::sort(embedded.begin(), embedded.end());
  std::sort(searched.begin(), searched.end());
  EXPECT_EQ(embedded, searched);
}

TEST(EmbeddedTemplates, AreTheFilesOfResByteForByte) {
  for (const EmbeddedFile& file : EmbeddedTemplateFiles()) {
    const std::vector<std::uint8_t> bytes(file.bytes, file.bytes + file.size);
    EXPECT_EQ(bytes, ResFile(file.id)) << file.id;
  }
}

TEST(EmbeddedTemplates, LoadAsTheFilesDoAndRefuseUnknownIds) {
  EmbeddedTemplates embedded;
  BmpDirectoryTemplates files(ORVIX_RES_DIR);
  for (const TemplateSize& entry : SearchedTemplates()) {
    CxImage a, b;
    ASSERT_TRUE(embedded.Load(entry.id, a)) << entry.id;
    ASSERT_TRUE(files.Load(entry.id, b)) << entry.id;
    EXPECT_EQ(a.GetWidth(), static_cast<std::uint32_t>(entry.width)) << entry.id;
    EXPECT_EQ(a.GetHeight(), static_cast<std::uint32_t>(entry.height)) << entry.id;
    EXPECT_EQ(a.GetBpp(), 24u) << entry.id;
    for (std::uint32_t y = 0; y < a.GetHeight(); ++y)
      ASSERT_TRUE(std::equal(a.Row(y), a.Row(y) + 3 * a.GetWidth(), b.Row(y))) << entry.id << " row " << y;
  }
  CxImage none;
  // 156 is the skin, a bitmap of res/ that is no template.
  for (int id : {0, -1, 156, 999}) EXPECT_FALSE(embedded.Load(id, none)) << id;
  EXPECT_FALSE(none.IsValid());
}

}  // namespace
