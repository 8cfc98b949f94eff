#include "browser/FirefoxDefaultZoom.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/FileHead.h"
#include "formats/SqliteFile.h"

namespace orvix {

namespace {

// Content prefs are a few rows per site zoomed; a file this large is not one
// Firefox wrote, and is not read into memory.
constexpr std::uintmax_t kMostBytes = 16u << 20;
const std::string kZoomSetting = "browser.content.full-zoom";
// Firefox offers 30 % to 500 %; past 10 % and 1000 % a value is no zoom at all.
constexpr double kLeastFactor = 0.1;
constexpr double kMostFactor = 10.0;

StoredDefaultZoom Unknown() { return {StoredDefaultZoom::Kind::Unknown, 1.0}; }

// A global zoom row's value as Firefox takes it (parseFloat of the value, a
// NULL meaning none); nothing when it is no number. Text must be a number
// whole: a value Firefox never writes is not guessed at.
std::optional<double> Factor(const SqliteValue& value) {
  switch (value.type) {
    case SqliteValue::Type::Real: return value.real;
    case SqliteValue::Type::Integer: return static_cast<double>(value.integer);
    case SqliteValue::Type::Text: {
      double factor = 0;
      const char* end = value.bytes.data() + value.bytes.size();
      const auto [stop, error] = std::from_chars(value.bytes.data(), end, factor);
      if (error != std::errc() || stop != end) return std::nullopt;
      return factor;
    }
    default: return std::nullopt;
  }
}

enum class Found { Missing, Read, Bad };

// The whole file at `path`, when it is a regular file no larger than the bound.
Found ReadWhole(const std::filesystem::path& path, std::string& bytes) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return Found::Missing;
  if (error || status.type() != std::filesystem::file_type::regular) return Found::Bad;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kMostBytes) return Found::Bad;
  // One byte over the size seen, to see a file that grew past the bound since.
  bytes = FileHead(path, static_cast<std::size_t>(size) + 1);
  if (bytes.size() > kMostBytes || (size > 0 && bytes.empty())) return Found::Bad;
  return Found::Read;
}

// A rollback journal that begins with its magic number is hot: a transaction
// is being written, or was cut off, and the database may hold half of it.
// An empty journal, or one with its header zeroed, is a finished one; one
// that is no regular file cannot be told, and counts as hot.
bool HotJournal(const std::filesystem::path& path) {
  static constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return false;
  if (error || status.type() != std::filesystem::file_type::regular) return true;
  const std::string head = FileHead(path, sizeof kJournalMagic);
  if (head.size() < sizeof kJournalMagic) return false;
  for (std::size_t i = 0; i < sizeof kJournalMagic; ++i)
    if (static_cast<unsigned char>(head[i]) != kJournalMagic[i]) return false;
  return true;
}

}  // namespace

StoredDefaultZoom FirefoxDefaultZoomFrom(const std::string& database, const std::string& wal) {
  // Firefox keeps content prefs with a rollback journal, never a write-ahead
  // log; pages in one would be newer than the file's, from a writer unknown.
  if (!wal.empty()) return Unknown();
  // SQLite takes an empty file for an empty database.
  if (database.empty()) return {};
  const std::optional<SqliteFile> file = SqliteFile::Open(database);
  if (!file) return Unknown();

  // settings (id INTEGER PRIMARY KEY, name TEXT NOT NULL)
  const SqliteFile::Rows settings = file->Table("settings", 0);
  if (settings.status == SqliteFile::Status::Malformed) return Unknown();
  std::vector<std::int64_t> zoomIds;
  for (const SqliteRow& row : settings.rows) {
    const SqliteValue& name = row.Column(1);
    if (name.type == SqliteValue::Type::Text && name.bytes == kZoomSetting) zoomIds.push_back(row.Column(0).integer);
  }
  if (zoomIds.empty()) return {};

  // prefs (id INTEGER PRIMARY KEY, groupID, settingID, value, timestamp); a
  // NULL groupID is the global value, any other a site's own.
  const SqliteFile::Rows prefs = file->Table("prefs", 0);
  if (prefs.status == SqliteFile::Status::Malformed) return Unknown();
  std::optional<double> factor;
  bool found = false;
  for (const SqliteRow& row : prefs.rows) {
    const SqliteValue& group = row.Column(1);
    const SqliteValue& setting = row.Column(2);
    if (group.type != SqliteValue::Type::Null || setting.type != SqliteValue::Type::Integer) continue;
    bool isZoom = false;
    for (std::int64_t id : zoomIds) isZoom = isZoom || setting.integer == id;
    if (!isZoom) continue;
    const SqliteValue& value = row.Column(3);
    std::optional<double> rowFactor;
    if (value.type != SqliteValue::Type::Null) {
      rowFactor = Factor(value);
      if (!rowFactor) return Unknown();
    }
    // Firefox updates its one global row; two that disagree leave no answer.
    if (found && rowFactor != factor) return Unknown();
    found = true;
    factor = rowFactor;
  }
  // A NULL value is no value: Firefox then zooms to 100 %.
  if (!factor) return {};
  if (!std::isfinite(*factor) || *factor < kLeastFactor || *factor > kMostFactor) return Unknown();
  return {StoredDefaultZoom::Kind::Set, *factor};
}

StoredDefaultZoom FirefoxDefaultZoom(const std::filesystem::path& profileFolder) {
  const std::filesystem::path path = profileFolder / "content-prefs.sqlite";
  std::string database, wal;
  const Found found = ReadWhole(path, database);
  if (found == Found::Missing) return {};
  if (found == Found::Bad) return Unknown();
  std::filesystem::path walPath = path, journalPath = path;
  walPath += "-wal";
  journalPath += "-journal";
  if (ReadWhole(walPath, wal) == Found::Bad) return Unknown();
  // After the database, so that a transaction begun while it was read shows.
  if (HotJournal(journalPath)) return Unknown();
  return FirefoxDefaultZoomFrom(database, wal);
}

}  // namespace orvix
