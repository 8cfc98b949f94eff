// The default zoom in a Firefox profile's content-prefs.sqlite. The files are
// made by tests/fixtures/firefox-content-prefs/make.py with the schema Firefox
// ESR 153 creates, which keeps the default zoom as REAL 0.9 (a whole zoom as
// INTEGER) in a prefs row with a NULL groupID.
#include "browser/FirefoxDefaultZoom.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/support/ContentPrefsFixtures.h"
#include "tests/support/ScratchDirectory.h"

using namespace orvix;
using orvix::testing::ScratchDirectory;
using orvix::testing::WriteBytes;
using Kind = StoredDefaultZoom::Kind;

namespace {

std::string Fixture(const std::string& name) { return orvix::testing::ContentPrefsFixture(name); }

// Bytes that are no database, the same on every run.
std::string Garbage(std::size_t size, std::uint32_t seed) {
  std::string bytes(size, '\0');
  for (char& b : bytes) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<char>(seed >> 24);
  }
  return bytes;
}

void ExpectZoom(const StoredDefaultZoom& got, Kind kind, double factor) {
  EXPECT_EQ(static_cast<int>(got.kind), static_cast<int>(kind));
  if (kind == Kind::Set) {
    EXPECT_DOUBLE_EQ(got.factor, factor);
  }
}

}  // namespace

TEST(FirefoxDefaultZoom, FromTheDatabase) {
  const std::string global = Fixture("global-0.9.sqlite");
  const std::string magic("SQLite format 3\0", 16);
  struct Case {
    const char* label;
    std::string database;
    std::string wal;
    Kind kind;
    double factor;
  } cases[] = {
      {"0.9, beside sites at 1.5, 2 and 0.5", global, "", Kind::Set, 0.9},
      {"sites zoomed, no default", Fixture("no-default-zoom.sqlite"), "", Kind::Unset, 1},
      {"1.2 among 1800 sites", Fixture("many-sites.sqlite"), "", Kind::Set, 1.2},
      {"the text 0.8", Fixture("global-text-0.8.sqlite"), "", Kind::Set, 0.8},
      {"a NULL value, which Firefox takes for none", Fixture("global-null.sqlite"), "", Kind::Unset, 1},
      {"the text \"large\"", Fixture("global-text-word.sqlite"), "", Kind::Unknown, 1},
      {"50, no zoom factor", Fixture("global-50.sqlite"), "", Kind::Unknown, 1},
      {"no content-prefs tables", Fixture("page-size-65536.sqlite"), "", Kind::Unset, 1},
      {"an empty file, an empty database", "", "", Kind::Unset, 1},
      {"a write-ahead log beside it", global, Garbage(4096, 1), Kind::Unknown, 1},
      {"a page pointer cycle in prefs", Fixture("pointer-cycle.sqlite"), "", Kind::Unknown, 1},
      {"cut inside the header", global.substr(0, 60), "", Kind::Unknown, 1},
      {"cut inside page 1", global.substr(0, 32768 - 1), "", Kind::Unknown, 1},
      {"cut before the prefs root", global.substr(0, 4 * 32768), "", Kind::Unknown, 1},
      {"cut inside the last page", global.substr(0, global.size() - 1), "", Kind::Unknown, 1},
      {"garbage", Garbage(65536, 2), "", Kind::Unknown, 1},
      {"the magic, then garbage", magic + Garbage(65536, 3), "", Kind::Unknown, 1},
      {"the header, then garbage", global.substr(0, 100) + Garbage(global.size() - 100, 4), "", Kind::Unknown, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ExpectZoom(FirefoxDefaultZoomFrom(c.database, c.wal), c.kind, c.factor);
  }
}

// The files of a profile folder, and paths that are not what they should be.
TEST(FirefoxDefaultZoom, FromTheProfileFolder) {
  const std::string global = Fixture("global-0.9.sqlite");
  std::string hotJournal = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7" + std::string(504, '\0');
  hotJournal[8] = 1;  // pages in it
  struct Case {
    const char* label;
    void (*make)(const std::filesystem::path& folder, const std::string& global, const std::string& journal);
    Kind kind;
    double factor;
  } cases[] = {
      {"no file", [](auto&, auto&, auto&) {}, Kind::Unset, 1},
      {"the file",
       [](const std::filesystem::path& f, const std::string& g, auto&) { WriteBytes((f / "content-prefs.sqlite").string(), g); },
       Kind::Set, 0.9},
      {"an empty file",
       [](const std::filesystem::path& f, auto&, auto&) { WriteBytes((f / "content-prefs.sqlite").string(), ""); },
       Kind::Unset, 1},
      {"an empty -wal and a finished journal",
       [](const std::filesystem::path& f, const std::string& g, auto&) {
         WriteBytes((f / "content-prefs.sqlite").string(), g);
         WriteBytes((f / "content-prefs.sqlite-wal").string(), "");
         WriteBytes((f / "content-prefs.sqlite-journal").string(), std::string(512, '\0'));
       },
       Kind::Set, 0.9},
      {"a -wal with frames",
       [](const std::filesystem::path& f, const std::string& g, auto&) {
         WriteBytes((f / "content-prefs.sqlite").string(), g);
         WriteBytes((f / "content-prefs.sqlite-wal").string(), std::string(32, '\x37'));
       },
       Kind::Unknown, 1},
      {"a hot journal: a transaction under way",
       [](const std::filesystem::path& f, const std::string& g, const std::string& j) {
         WriteBytes((f / "content-prefs.sqlite").string(), g);
         WriteBytes((f / "content-prefs.sqlite-journal").string(), j);
       },
       Kind::Unknown, 1},
      {"a folder", [](const std::filesystem::path& f, auto&, auto&) { std::filesystem::create_directory(f / "content-prefs.sqlite"); },
       Kind::Unknown, 1},
      {"a FIFO, never waited on",
       [](const std::filesystem::path& f, auto&, auto&) { ASSERT_EQ(mkfifo((f / "content-prefs.sqlite").c_str(), 0600), 0); },
       Kind::Unknown, 1},
      {"a -wal that is a FIFO",
       [](const std::filesystem::path& f, const std::string& g, auto&) {
         WriteBytes((f / "content-prefs.sqlite").string(), g);
         ASSERT_EQ(mkfifo((f / "content-prefs.sqlite-wal").c_str(), 0600), 0);
       },
       Kind::Unknown, 1},
      // 16 MiB, kMostBytes of FirefoxDefaultZoom.cpp: a file of that size is
      // read, one a byte longer is not.
      {"a file of 16 MiB, the database at its start",
       [](const std::filesystem::path& f, const std::string& g, auto&) {
         WriteBytes((f / "content-prefs.sqlite").string(), g);
         std::filesystem::resize_file(f / "content-prefs.sqlite", 16u << 20);  // sparse, written in no time
       },
       Kind::Set, 0.9},
      {"a file over 16 MiB, the database at its start",
       [](const std::filesystem::path& f, const std::string& g, auto&) {
         WriteBytes((f / "content-prefs.sqlite").string(), g);
         std::filesystem::resize_file(f / "content-prefs.sqlite", (16u << 20) + 1);  // sparse, written in no time
       },
       Kind::Unknown, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchDirectory folder;
    c.make(folder.Path(), global, hotJournal);
    ExpectZoom(FirefoxDefaultZoom(folder.Path()), c.kind, c.factor);
  }
  // A profile folder that is not there at all.
  ExpectZoom(FirefoxDefaultZoom("/nonexistent/orvix-profile"), Kind::Unset, 1);
}
