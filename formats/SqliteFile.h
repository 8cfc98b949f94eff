// Reading the tables of an SQLite database file from its bytes, without
// SQLite (the Windows build has none): the header, the schema on page 1 and
// the table b-trees with their records and overflow pages. Read only, and
// suspicious: every offset is checked, no page is visited twice in one walk,
// and anything malformed makes the read fail rather than guess.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvix {

// One value of a record, as the file stores it.
struct SqliteValue {
  enum class Type { Null, Integer, Real, Text, Blob };
  Type type = Type::Null;
  std::int64_t integer = 0;  // for Integer
  double real = 0.0;         // for Real
  std::string bytes;         // for Text (as stored, UTF-8 here) and Blob
};

struct SqliteRow {
  std::int64_t rowid = 0;
  std::vector<SqliteValue> values;  // the record's columns, in order
  // Column `i`; NULL past the record's end (a column added to the table later).
  const SqliteValue& Column(std::size_t i) const;
};

class SqliteFile {
 public:
  // The database in `image`, a whole file's bytes; nothing when its header is
  // not one of a UTF-8 database this reader understands or the file is
  // shorter than the header says.
  static std::optional<SqliteFile> Open(std::string image);

  // How far below a table's root a walk goes. SQLite itself refuses b-trees
  // deeper than 20; a deeper chain is a loop of pages or a forged file, and
  // ends the walk before the stack could suffer.
  static constexpr int kMostDepth = 40;

  std::uint32_t PageSize() const { return pageSize_; }
  std::uint32_t PageCount() const { return pageCount_; }

  enum class Status { Ok, NoSuchTable, Malformed };
  struct Rows {
    Status status = Status::Malformed;
    std::vector<SqliteRow> rows;  // in rowid order, when Ok
  };

  // The root page of the ordinary table `name` (as sqlite_schema lists it).
  Status TableRoot(const std::string& name, std::uint32_t& root) const;

  // Every row of the table `name`. An INTEGER PRIMARY KEY column is stored as
  // NULL and stands for the rowid: give its index as `rowidColumn` to have
  // the rowid there.
  Rows Table(const std::string& name, std::optional<std::size_t> rowidColumn = std::nullopt) const;

  // Every row of the table b-tree whose root is page `root`.
  Rows TableAt(std::uint32_t root) const;

 private:
  SqliteFile() = default;
  std::string image_;
  std::uint32_t pageSize_ = 0;
  std::uint32_t usableSize_ = 0;
  std::uint32_t pageCount_ = 0;
};

}  // namespace orvix
