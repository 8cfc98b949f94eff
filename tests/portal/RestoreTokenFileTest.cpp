// The restore token's file: written for the user alone, replaced whole,
// removed when the portal gave no new token, and read back only when it holds
// one usable line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "platform/portal/RestoreTokenFile.h"
#include "tests/portal/PortalTestSupport.h"

using namespace orvix::portal;
using namespace orvix::portaltest;

namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

unsigned ModeOf(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

}  // namespace

TEST(RestoreTokenFile, WritesTheTokenForTheUserAloneInNewFolders) {
  TemporaryFolder folder;
  const std::string path = folder.Path() + "/config/orvix/portal-restore-token";
  std::string error;
  ASSERT_TRUE(WriteRestoreToken(path, "b6f4a2c0-1d2e", error)) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(Contents(path), "b6f4a2c0-1d2e\n");
  EXPECT_EQ(ModeOf(path), 0600u);
  EXPECT_EQ(ModeOf(folder.Path() + "/config/orvix"), 0700u);
  EXPECT_FALSE(Exists(path + ".tmp"));
  EXPECT_EQ(ReadRestoreToken(path), "b6f4a2c0-1d2e");
}

TEST(RestoreTokenFile, ReplacesAnOlderTokenAndAFileOthersCouldRead) {
  TemporaryFolder folder;
  const std::string path = folder.Path() + "/token";
  { std::ofstream(path) << "old-token\n"; }
  chmod(path.c_str(), 0644);
  { std::ofstream(path + ".tmp") << "half written"; }  // left by an interrupted write
  chmod((path + ".tmp").c_str(), 0666);
  std::string error;
  ASSERT_TRUE(WriteRestoreToken(path, "new-token", error)) << error;
  EXPECT_EQ(Contents(path), "new-token\n");
  EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(RestoreTokenFile, AnEmptyTokenRemovesTheSpentOne) {
  TemporaryFolder folder;
  const std::string path = folder.Path() + "/token";
  std::string error;
  ASSERT_TRUE(WriteRestoreToken(path, "spent", error));
  EXPECT_TRUE(WriteRestoreToken(path, "", error));
  EXPECT_FALSE(Exists(path));
  EXPECT_TRUE(WriteRestoreToken(path, "", error)) << "no file to remove is no failure";
  EXPECT_EQ(error, "");
}

TEST(RestoreTokenFile, ReadsOnlyOneUsableLine) {
  TemporaryFolder folder;
  struct Case {
    const char* name;
    std::string contents;
    std::string token;
  };
  const Case cases[] = {
      {"a line", "abc-123\n", "abc-123"},
      {"no line end", "abc-123", "abc-123"},
      {"a Windows line end", "abc-123\r\n", "abc-123"},
      {"empty", "", ""},
      {"two lines", "abc\ndef\n", ""},
      {"a space inside", "abc 123\n", ""},
      {"a control character", std::string("ab\0c", 4), ""},
      // kLongestToken of RestoreTokenFile.cpp: 4096 characters, and one more.
      {"as long as a token may be", std::string(4096, 'a') + "\n", std::string(4096, 'a')},
      {"too long", std::string(4097, 'a') + "\n", ""},
  };
  for (const Case& c : cases) {
    const std::string path = folder.Path() + "/token";
    { std::ofstream(path, std::ios::binary) << c.contents; }
    EXPECT_EQ(ReadRestoreToken(path), c.token) << c.name;
  }
  EXPECT_EQ(ReadRestoreToken(folder.Path() + "/missing"), "");
  EXPECT_EQ(ReadRestoreToken(""), "");
  // A FIFO in the token's place is not waited on (no writer ever comes), nor is a folder.
  const std::string fifo = folder.Path() + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ReadRestoreToken(fifo), "");
  EXPECT_EQ(ReadRestoreToken(folder.Path()), "");
}

TEST(RestoreTokenFile, SaysWhyItCannotWrite) {
  TemporaryFolder folder;
  const std::string blocker = folder.Path() + "/file";
  { std::ofstream(blocker) << "x"; }
  std::string error;
  // A folder that cannot be made: a file stands where it should be.
  EXPECT_FALSE(WriteRestoreToken(blocker + "/orvix/token", "abc", error));
  EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
  EXPECT_FALSE(WriteRestoreToken(folder.Path() + "/token", "two\nlines", error));
  EXPECT_NE(error.find("not one line"), std::string::npos) << error;
  EXPECT_FALSE(Exists(folder.Path() + "/token"));
}
