// A Mozilla browser's version from the ini files beside its executable: the
// engine's Milestone first, so that a fork's own numbering never picks the
// zoom steps.
#include "browser/MozillaVersion.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ScratchDirectory.h"

using namespace orvix;

TEST(MozillaVersion, EngineMilestoneElseTheProductVersion) {
  // A version is shorter than 64 characters (LooksLikeVersion in MozillaVersion.cpp).
  const std::string longest = "153." + std::string(59, '9'), tooLong = longest + "9";
  struct Case {
    const char* label;
    std::string platform;
    std::string application;
    std::string version;
  } cases[] = {
      {"Firefox", "[Build]\nBuildID=2\nMilestone=153.9.0\n", "[App]\nName=Firefox\nVersion=153.9.0esr\n", "153.9.0"},
      {"a fork's own numbering", "[Build]\nMilestone=128.5.0\n", "[App]\nName=Forky\nVersion=6.5.2\n", "128.5.0"},
      {"no platform.ini", "", "[App]\nVendor=Mozilla\nName=Firefox\nVersion=153.9.0\nBuildID=1\n", "153.9.0"},
      {"blanks, comments and Windows line ends", "; made by the build\r\n[Build]\r\n Milestone = 115.18.0 \r\n", "",
       "115.18.0"},
      {"a byte-order mark", "\xEF\xBB\xBF[Build]\nMilestone=140.0\n", "", "140.0"},
      {"another section's key", "[Gecko]\nMilestone=1.0\n", "[Gecko]\nVersion=1.0\n", ""},
      {"no version in either", "[Build]\nMilestone=x\n", "[App]\nVersion=esr\n", ""},
      {"an empty Milestone", "[Build]\nMilestone=\n", "[App]\nVersion=115.0\n", "115.0"},
      {"outside any section", "Milestone=153.0\n", "Version=153.0\n", ""},
      {"nothing", "", "", ""},
      {"63 characters", "[Build]\nMilestone=" + longest + "\n", "", longest},
      {"64 characters, then the product's", "[Build]\nMilestone=" + tooLong + "\n", "[App]\nVersion=" + longest + "\n",
       longest},
      {"64 characters in both", "[Build]\nMilestone=" + tooLong + "\n", "[App]\nVersion=" + tooLong + "\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(VersionFromIni(c.platform, c.application), c.version);
  }
}

TEST(MozillaVersion, ReadBesideTheExecutable) {
  orvix::testing::ScratchDirectory folder;
  EXPECT_EQ(VersionBesideExecutable(folder.Path()), "");
  orvix::testing::WriteBytes(folder.File("application.ini"), "[App]\nVersion=6.5.2\n");
  EXPECT_EQ(VersionBesideExecutable(folder.Path()), "6.5.2");
  orvix::testing::WriteBytes(folder.File("platform.ini"), "[Build]\nMilestone=128.5.0\n");
  EXPECT_EQ(VersionBesideExecutable(folder.Path()), "128.5.0");
}

// The ini files are some hundred bytes; only their first 64 KiB are read, so
// a Milestone whose last character is byte 65536 counts, one a byte later not.
TEST(MozillaVersion, OnlyTheFirst64KiBOfAnIniFileAreRead) {
  orvix::testing::ScratchDirectory folder;
  orvix::testing::WriteBytes(folder.File("application.ini"), "[App]\nVersion=6.5.2\n");
  const std::string head = "[Build]\n;", tail = "\nMilestone=9";
  const std::size_t cap = 64 * 1024;
  orvix::testing::WriteBytes(folder.File("platform.ini"),
                             head + std::string(cap - head.size() - tail.size(), 'x') + tail);
  EXPECT_EQ(VersionBesideExecutable(folder.Path()), "9");
  orvix::testing::WriteBytes(folder.File("platform.ini"),
                             head + std::string(cap + 1 - head.size() - tail.size(), 'x') + tail);
  EXPECT_EQ(VersionBesideExecutable(folder.Path()), "6.5.2");
}
