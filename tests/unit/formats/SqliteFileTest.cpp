// Reading SQLite database files without SQLite: the files were written by
// SQLite itself (tests/fixtures/firefox-content-prefs/make.py), and what each
// holds is what make.py put there.
#include "formats/SqliteFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ContentPrefsFixtures.h"
#include "tests/support/ScratchDirectory.h"

using namespace orvix;

namespace {

std::string Fixture(const std::string& name) { return orvix::testing::ContentPrefsFixture(name); }

SqliteValue Null() { return {}; }
SqliteValue Integer(std::int64_t v) { return {SqliteValue::Type::Integer, v, 0.0, {}}; }
SqliteValue Real(double v) { return {SqliteValue::Type::Real, 0, v, {}}; }
SqliteValue Text(std::string v) { return {SqliteValue::Type::Text, 0, 0.0, std::move(v)}; }
SqliteValue Blob(std::string v) { return {SqliteValue::Type::Blob, 0, 0.0, std::move(v)}; }

void ExpectValue(const SqliteValue& got, const SqliteValue& want) {
  ASSERT_EQ(static_cast<int>(got.type), static_cast<int>(want.type));
  EXPECT_EQ(got.integer, want.integer);
  EXPECT_EQ(got.real, want.real);  // the same eight bytes, read back exactly
  EXPECT_EQ(got.bytes, want.bytes);
}

void Put(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
  for (int i = width - 1; i >= 0; --i, value >>= 8) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value & 0xFF);
}

std::uint32_t Get(const std::string& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// A table `interiors` levels deep on 512-byte pages: from its root on page 2,
// interior pages without cells, each with the next page as its right child,
// down to an empty leaf.
std::string InteriorChain(int interiors) {
  constexpr std::size_t kPage = 512;
  std::string file = Fixture("many-sites.sqlite").substr(0, 100);  // a header of 512-byte pages
  Put(file, 28, 0, 4);  // no page count: the file's size tells it
  file.resize(kPage * static_cast<std::size_t>(interiors + 2), '\0');
  for (int i = 0; i < interiors; ++i) {
    const std::size_t page = kPage * static_cast<std::size_t>(i + 1);  // page i + 2
    file[page] = 0x05;
    Put(file, page + 8, static_cast<std::uint32_t>(i + 3), 4);
  }
  file[kPage * static_cast<std::size_t>(interiors + 1)] = 0x0D;
  return file;
}

}  // namespace

// records.sqlite: t (id INTEGER PRIMARY KEY, v BLOB, w), one row of each kind
// of value in v (w its index from 0), on 1 KiB pages so that the long text and
// blob go on over overflow pages.
TEST(SqliteFile, ReadsEveryKindOfValueAndTheRowidForTheIntegerKey) {
  std::string letters, bytes;
  for (int i = 0; i < 5000; ++i) letters += static_cast<char>('a' + i % 26);
  for (int i = 0; i < 3000; ++i) bytes += static_cast<char>(i % 251);
  const std::vector<SqliteValue> values = {
      Null(),                                           // serial type 0
      Integer(0), Integer(1),                           // 8 and 9: no bytes at all
      Integer(127), Integer(-128),                      // one byte
      Integer(32767), Integer(-32768),                  // two
      Integer(8388607), Integer(-8388608),              // three
      Integer(2147483647), Integer(-2147483647 - 1),    // four
      Integer(140737488355327), Integer(-140737488355328),  // six
      Integer(INT64_MAX), Integer(INT64_MIN),           // eight
      Real(0.9), Real(-1.5e300),                        // float64
      Text("zoom \xC3\xBC"), Blob(std::string("\x00\x01\xFF", 3)), Text(""), Blob(""),
      Text(letters), Blob(bytes),                       // over overflow pages
  };
  const std::optional<SqliteFile> file = SqliteFile::Open(Fixture("records.sqlite"));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->PageSize(), 1024u);
  const SqliteFile::Rows t = file->Table("t", 0);
  ASSERT_EQ(t.status, SqliteFile::Status::Ok);
  ASSERT_EQ(t.rows.size(), values.size() + 1);
  for (std::size_t i = 0; i < values.size(); ++i) {
    SCOPED_TRACE(i);
    const SqliteRow& row = t.rows[i];
    EXPECT_EQ(row.rowid, static_cast<std::int64_t>(i + 1));
    ExpectValue(row.Column(0), Integer(row.rowid));  // stored as NULL, it is the rowid
    ExpectValue(row.Column(1), values[i]);
    ExpectValue(row.Column(2), Integer(static_cast<std::int64_t>(i)));
    ExpectValue(row.Column(3), Null());  // past the record
  }
  const SqliteRow& far = t.rows.back();
  EXPECT_EQ(far.rowid, std::int64_t{1} << 40);
  ExpectValue(far.Column(1), Text("far"));
  ExpectValue(far.Column(2), Null());
  // Without naming the key column, the record's NULL stays.
  ExpectValue(file->Table("t").rows.front().Column(0), Null());
}

// The tables of a Firefox content-prefs.sqlite, laid out as Firefox lays them:
// auto-vacuum's pointer map on page 2, then the three tables' roots.
TEST(SqliteFile, FindsTablesByNameInTheSchema) {
  const std::optional<SqliteFile> file = SqliteFile::Open(Fixture("global-0.9.sqlite"));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->PageSize(), 32768u);
  EXPECT_EQ(file->PageCount(), 8u);
  struct Case {
    const char* name;
    SqliteFile::Status status;
    std::uint32_t root;
  } cases[] = {
      {"groups", SqliteFile::Status::Ok, 3},        {"settings", SqliteFile::Status::Ok, 4},
      {"prefs", SqliteFile::Status::Ok, 5},         {"PREFS", SqliteFile::Status::Ok, 5},  // SQL names ignore case
      {"prefs_idx", SqliteFile::Status::NoSuchTable, 0},  // an index, not a table
      {"pref", SqliteFile::Status::NoSuchTable, 0}, {"", SqliteFile::Status::NoSuchTable, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint32_t root = 0;
    EXPECT_EQ(file->TableRoot(c.name, root), c.status);
    EXPECT_EQ(root, c.root);
  }
  const SqliteFile::Rows settings = file->Table("settings", 0);
  ASSERT_EQ(settings.status, SqliteFile::Status::Ok);
  ASSERT_EQ(settings.rows.size(), 2u);
  ExpectValue(settings.rows[0].Column(1), Text("browser.content.full-zoom"));
  EXPECT_EQ(file->Table("nothing").status, SqliteFile::Status::NoSuchTable);
}

// many-sites.sqlite: 1800 sites on 512-byte pages, so that the schema's page 1
// is an interior page and prefs has two levels of interior pages.
TEST(SqliteFile, WalksInteriorPagesInRowidOrder) {
  const std::optional<SqliteFile> file = SqliteFile::Open(Fixture("many-sites.sqlite"));
  ASSERT_TRUE(file);
  const SqliteFile::Rows prefs = file->Table("prefs", 0);
  ASSERT_EQ(prefs.status, SqliteFile::Status::Ok);
  ASSERT_EQ(prefs.rows.size(), 1801u);
  for (std::size_t i = 0; i < prefs.rows.size(); ++i) ASSERT_EQ(prefs.rows[i].rowid, static_cast<std::int64_t>(i + 1));
  // The global zoom was inserted after the first 900 sites.
  const SqliteRow& global = prefs.rows[900];
  ExpectValue(global.Column(1), Null());
  ExpectValue(global.Column(2), Integer(2));
  ExpectValue(global.Column(3), Real(1.2));
  const SqliteFile::Rows groups = file->Table("groups", 0);
  ASSERT_EQ(groups.status, SqliteFile::Status::Ok);
  ASSERT_EQ(groups.rows.size(), 1800u);
  ExpectValue(groups.rows[1234].Column(1), Text("site1234.example"));
}

TEST(SqliteFile, ReadsThe65536PageSize) {
  const std::optional<SqliteFile> file = SqliteFile::Open(Fixture("page-size-65536.sqlite"));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->PageSize(), 65536u);
  const SqliteFile::Rows t = file->Table("t", 0);
  ASSERT_EQ(t.status, SqliteFile::Status::Ok);
  ASSERT_EQ(t.rows.size(), 1u);
  ExpectValue(t.rows[0].Column(1), Text("sixty-four"));
}

// Headers this reader must not read on from (the offsets are the format's).
TEST(SqliteFile, RefusesHeadersItCannotRead) {
  const std::string good = Fixture("many-sites.sqlite");  // 512-byte pages
  ASSERT_TRUE(SqliteFile::Open(good));
  struct Case {
    const char* label;
    std::size_t at;
    std::uint32_t value;
    int width;
  } cases[] = {
      {"another magic", 0, 's', 1},
      {"page size 0", 16, 0, 2},
      {"page size 256", 16, 256, 2},
      {"page size 1000", 16, 1000, 2},
      {"page size 2", 16, 2, 2},
      {"write version 3", 18, 3, 1},
      {"read version 3", 19, 3, 1},
      {"read version 0", 19, 0, 1},
      {"usable size 479", 20, 33, 1},
      {"payload fraction", 21, 65, 1},
      {"UTF-16le", 56, 2, 4},
      {"UTF-16be", 56, 3, 4},
      {"more pages than the file", 28, 100000, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string bytes = good;
    Put(bytes, c.at, c.value, c.width);
    EXPECT_FALSE(SqliteFile::Open(bytes));
  }
  // A page count whose version-valid-for number is stale is not believed;
  // the file's size is.
  std::string stale = good;
  Put(stale, 28, 100000, 4);
  Put(stale, 92, 12345, 4);
  ASSERT_TRUE(SqliteFile::Open(stale));
  EXPECT_EQ(SqliteFile::Open(stale)->PageCount(), good.size() / 512);
  for (std::size_t size : {std::size_t{0}, std::size_t{15}, std::size_t{99}, std::size_t{100}, std::size_t{511}}) {
    SCOPED_TRACE(size);
    EXPECT_FALSE(SqliteFile::Open(good.substr(0, size)));
  }
}

// Structures that would send a reader round in circles or out of the file.
TEST(SqliteFile, MalformedTreesFailCleanly) {
  struct Case {
    const char* label;
    std::string file;
    const char* table;
  } cases[] = {
      {"an interior page whose right child is itself", Fixture("pointer-cycle.sqlite"), "prefs"},
      {"an overflow page that leads to itself", Fixture("overflow-cycle.sqlite"), "t"},
      {"an overflow page that leads past the file", Fixture("overflow-past-end.sqlite"), "t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::optional<SqliteFile> file = SqliteFile::Open(c.file);
    ASSERT_TRUE(file);
    const SqliteFile::Rows rows = file->Table(c.table);
    EXPECT_EQ(rows.status, SqliteFile::Status::Malformed);
    EXPECT_TRUE(rows.rows.empty());
  }
  // The rest of the cycle's file still reads.
  EXPECT_EQ(SqliteFile::Open(Fixture("pointer-cycle.sqlite"))->Table("settings").status, SqliteFile::Status::Ok);

  // records.sqlite's t: root page 3, an interior page (type, cell count at 3,
  // right child at 8).
  const std::string records = Fixture("records.sqlite");
  const std::size_t root = 2 * 1024;
  ASSERT_EQ(records[root], 0x05);
  struct Patch {
    const char* label;
    std::size_t at;
    std::uint32_t value;
    int width;
  } patches[] = {
      {"an index page for a table", root, 0x0A, 1},
      {"an unknown page type", root, 0x42, 1},
      {"the right child past the file", root + 8, 0x7FFFFFF0, 4},
      {"the right child 0", root + 8, 0, 4},
      {"the right child the root", root + 8, 3, 4},
      {"more cells than the page holds", root + 3, 0xFFFF, 2},
  };
  for (const Patch& p : patches) {
    SCOPED_TRACE(p.label);
    std::string bytes = records;
    Put(bytes, p.at, p.value, p.width);
    const std::optional<SqliteFile> file = SqliteFile::Open(bytes);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Table("t").status, SqliteFile::Status::Malformed);
  }
  // Rows out of rowid order, as the fuzzer made a schema read 1, 2, 3, 67, 5:
  // rowids rise through a table, so a cell or page is out of place. Here the
  // first row of the first leaf (under the root's first cell) is given rowid
  // 127, above the 2 of the row after it.
  {
    std::string bytes = records;
    const std::size_t leaf = (Get(bytes, root + Get(bytes, root + 12, 2), 4) - 1) * 1024;
    const std::size_t cell = leaf + Get(bytes, leaf + 8, 2);  // payload size, then rowid: one byte each
    ASSERT_EQ(bytes[cell + 1], 1);
    bytes[cell + 1] = 0x7F;
    ASSERT_TRUE(SqliteFile::Open(bytes));
    EXPECT_EQ(SqliteFile::Open(bytes)->Table("t").status, SqliteFile::Status::Malformed);
  }
  // Cut short behind a header whose page count is not believed: the root is gone.
  std::string cut = records.substr(0, 2 * 1024);
  Put(cut, 92, 12345, 4);
  ASSERT_TRUE(SqliteFile::Open(cut));
  EXPECT_EQ(SqliteFile::Open(cut)->Table("t").status, SqliteFile::Status::Malformed);
}

// SqliteFile::kMostDepth: a walk goes that many pages below the root and no
// further.
TEST(SqliteFile, ATreeAsDeepAsAWalkGoesAndOneDeeper) {
  const std::optional<SqliteFile> deepest = SqliteFile::Open(InteriorChain(SqliteFile::kMostDepth));
  ASSERT_TRUE(deepest);
  const SqliteFile::Rows rows = deepest->TableAt(2);
  EXPECT_EQ(rows.status, SqliteFile::Status::Ok);
  EXPECT_TRUE(rows.rows.empty());
  const std::optional<SqliteFile> deeper = SqliteFile::Open(InteriorChain(SqliteFile::kMostDepth + 1));
  ASSERT_TRUE(deeper);
  EXPECT_EQ(deeper->TableAt(2).status, SqliteFile::Status::Malformed);
}

// Every byte of a small database changed in turn, to values that make
// lengths, pointers and types go wrong: each read ends, Ok or not, and an Ok
// one holds no more than the file could.
TEST(SqliteFile, SurvivesAnyByteChanged) {
  const std::string records = Fixture("records.sqlite");
  for (std::size_t at = 0; at < records.size(); ++at) {
    for (unsigned char value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
      std::string bytes = records;
      bytes[at] = static_cast<char>(value);
      const std::optional<SqliteFile> file = SqliteFile::Open(bytes);
      if (!file) continue;
      const SqliteFile::Rows rows = file->Table("t", 0);
      std::size_t held = 0;
      for (const SqliteRow& row : rows.rows)
        for (const SqliteValue& v : row.values) held += v.bytes.size();
      ASSERT_LE(held, bytes.size()) << at;
    }
  }
}
