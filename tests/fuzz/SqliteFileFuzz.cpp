// libFuzzer target: a content-prefs.sqlite as it may lie in a Firefox profile,
// through the SQLite file reader (the schema and every table it lists) and the
// default zoom read from it. Built and run by tools/fuzz.sh under
// AddressSanitizer and UndefinedBehaviorSanitizer.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "browser/FirefoxDefaultZoom.h"
#include "formats/SqliteFile.h"

namespace {

using orvix::SqliteFile;

// A walk's rows: none unless Ok; in rowid order; and no more bytes than the
// file holds, since each cell and overflow page of a table has bytes of its own.
void CheckRows(const SqliteFile::Rows& rows, std::size_t fileSize) {
  if (rows.status != SqliteFile::Status::Ok) {
    if (!rows.rows.empty()) std::abort();
    return;
  }
  std::size_t held = 0;
  for (std::size_t i = 0; i < rows.rows.size(); ++i) {
    if (i > 0 && rows.rows[i].rowid <= rows.rows[i - 1].rowid) std::abort();
    for (const orvix::SqliteValue& value : rows.rows[i].values) held += value.bytes.size();
  }
  if (held > fileSize) std::abort();
}

void CheckZoom(const orvix::StoredDefaultZoom& zoom) {
  using Kind = orvix::StoredDefaultZoom::Kind;
  if (zoom.kind == Kind::Set) {
    // FirefoxDefaultZoom.h: a value outside 0.1 to 10 is no zoom factor.
    if (!std::isfinite(zoom.factor) || zoom.factor < 0.1 || zoom.factor > 10.0) std::abort();
  } else if (zoom.factor != 1.0) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string image(reinterpret_cast<const char*>(data), size);
  if (const std::optional<SqliteFile> file = SqliteFile::Open(image)) {
    const std::uint32_t pageSize = file->PageSize();
    if (pageSize < 512 || pageSize > 65536 || !std::has_single_bit(pageSize)) std::abort();
    if (file->PageCount() == 0 || std::uint64_t{file->PageCount()} * pageSize > size) std::abort();
    const SqliteFile::Rows schema = file->TableAt(1);
    CheckRows(schema, size);
    // Every table the schema lists, by name and by root page (a few of them).
    std::set<std::int64_t> roots;
    for (const orvix::SqliteRow& row : schema.rows) {
      if (roots.size() >= 8) break;
      const orvix::SqliteValue& name = row.Column(1);
      const orvix::SqliteValue& root = row.Column(3);
      if (root.type != orvix::SqliteValue::Type::Integer || !roots.insert(root.integer).second) continue;
      if (root.integer >= 1 && root.integer <= file->PageCount())
        CheckRows(file->TableAt(static_cast<std::uint32_t>(root.integer)), size);
      if (name.type == orvix::SqliteValue::Type::Text) CheckRows(file->Table(name.bytes, 0), size);
    }
  }

  const orvix::StoredDefaultZoom zoom = orvix::FirefoxDefaultZoomFrom(image, "");
  CheckZoom(zoom);
  if (size == 0 && zoom.kind != orvix::StoredDefaultZoom::Kind::Unset) std::abort();  // an empty database
  // Pages in a write-ahead log beside it leave the zoom unknown.
  if (size > 0 && orvix::FirefoxDefaultZoomFrom("", image).kind != orvix::StoredDefaultZoom::Kind::Unknown) std::abort();
  return 0;
}
