// Where the window looks for its instructions page and start-up sound: the
// installed layout first, then the build's dist-linux/ layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/qt/DataFolder.h"
#include "tests/support/ScratchDirectory.h"

using orvix::qtapp::DataFolder;
using orvix::testing::ScratchDirectory;
namespace fs = std::filesystem;

namespace {

struct Layout {
  const char* name;
  std::vector<const char*> folders;  // made under the scratch directory
  std::vector<const char*> files;    // made as plain files
  const char* program;               // the program's folder
  const char* expected;              // the data folder; "" for none
};

const Layout kLayouts[] = {
    {"installed", {"usr/bin", "usr/share/corvana-orvix"}, {}, "usr/bin", "usr/share/corvana-orvix"},
    {"dist-linux", {"dist-linux/share/corvana-orvix"}, {}, "dist-linux", "dist-linux/share/corvana-orvix"},
    {"both, installed first", {"usr/bin", "usr/share/corvana-orvix", "usr/bin/share/corvana-orvix"}, {}, "usr/bin",
     "usr/share/corvana-orvix"},
    {"neither", {"usr/bin", "usr/share/other"}, {}, "usr/bin", ""},
    {"a file where the folder should be", {"usr/bin", "usr/share"}, {"usr/share/corvana-orvix"}, "usr/bin", ""},
    {"a program folder that does not exist", {}, {}, "gone/bin", ""},
};

TEST(DataFolderTest, FindsTheFolderOfEachLayout) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    ScratchDirectory scratch;
    for (const char* folder : layout.folders) fs::create_directories(scratch.Path() / folder);
    for (const char* file : layout.files) orvix::testing::WriteBytes((scratch.Path() / file).string(), "x");
    const std::string expected =
        *layout.expected ? fs::canonical(scratch.Path() / layout.expected).string() : std::string();
    EXPECT_EQ(DataFolder((scratch.Path() / layout.program).string()), expected);
  }
}

TEST(DataFolderTest, AnUnknownProgramFolderHasNone) { EXPECT_EQ(DataFolder(""), ""); }

}  // namespace
