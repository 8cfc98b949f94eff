#include "formats/SqliteFile.h"

#include <bit>
#include <cstring>
#include <utility>

namespace orvix {

namespace {

constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
constexpr std::size_t kHeaderSize = 100;

enum PageType : unsigned char { kTableInterior = 0x05, kTableLeaf = 0x0D };

std::uint32_t Be(const unsigned char* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

// A varint at p (at most 9 bytes, none at or past `end`); false when cut short.
bool ReadVarint(const unsigned char*& p, const unsigned char* end, std::uint64_t& value) {
  value = 0;
  for (int i = 0; i < 9; ++i) {
    if (p >= end) return false;
    const unsigned char byte = *p++;
    if (i == 8) {
      value = (value << 8) | byte;
      return true;
    }
    value = (value << 7) | (byte & 0x7F);
    if (!(byte & 0x80)) return true;
  }
  return true;
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The values of a record (its header of serial types, then their bodies).
bool DecodeRecord(const std::string& payload, std::vector<SqliteValue>& values) {
  const auto* begin = reinterpret_cast<const unsigned char*>(payload.data());
  const unsigned char* end = begin + payload.size();
  const unsigned char* p = begin;
  std::uint64_t headerSize = 0;
  if (!ReadVarint(p, end, headerSize)) return false;
  if (headerSize < static_cast<std::uint64_t>(p - begin) || headerSize > payload.size()) return false;
  const unsigned char* headerEnd = begin + headerSize;
  const unsigned char* body = headerEnd;
  while (p < headerEnd) {
    std::uint64_t serial = 0;
    if (!ReadVarint(p, headerEnd, serial)) return false;
    SqliteValue value;
    std::uint64_t size = 0;
    if (serial >= 1 && serial <= 6) {
      static constexpr int kIntegerBytes[] = {0, 1, 2, 3, 4, 6, 8};
      size = static_cast<std::uint64_t>(kIntegerBytes[serial]);
    } else if (serial == 7) {
      size = 8;
    } else if (serial == 10 || serial == 11) {
      return false;  // reserved for SQLite's own use, never in a file
    } else if (serial >= 12) {
      size = (serial - 12) / 2;
    }
    if (size > static_cast<std::uint64_t>(end - body)) return false;
    if (serial == 0) {
      value.type = SqliteValue::Type::Null;
    } else if (serial <= 6) {
      std::uint64_t v = 0;
      for (std::uint64_t i = 0; i < size; ++i) v = (v << 8) | body[i];
      const unsigned shift = static_cast<unsigned>(64 - 8 * size);
      value.type = SqliteValue::Type::Integer;
      // Two's complement of `size` bytes, sign-extended.
      value.integer = shift == 0 ? static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v << shift) >> shift;
    } else if (serial == 7) {
      std::uint64_t v = 0;
      for (int i = 0; i < 8; ++i) v = (v << 8) | body[i];
      value.type = SqliteValue::Type::Real;
      value.real = std::bit_cast<double>(v);
    } else if (serial == 8 || serial == 9) {
      value.type = SqliteValue::Type::Integer;
      value.integer = serial == 9 ? 1 : 0;
    } else {
      value.type = serial % 2 ? SqliteValue::Type::Text : SqliteValue::Type::Blob;
      value.bytes.assign(reinterpret_cast<const char*>(body), static_cast<std::size_t>(size));
    }
    body += size;
    values.push_back(std::move(value));
  }
  return true;
}

}  // namespace

const SqliteValue& SqliteRow::Column(std::size_t i) const {
  static const SqliteValue kNull;
  return i < values.size() ? values[i] : kNull;
}

std::optional<SqliteFile> SqliteFile::Open(std::string image) {
  if (image.size() < kHeaderSize || std::memcmp(image.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
  const auto* h = reinterpret_cast<const unsigned char*>(image.data());
  // 1 stands for 65536, which two bytes cannot hold.
  const std::uint32_t rawPageSize = Be(h + 16, 2);
  const std::uint32_t pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
  if (pageSize < 512 || pageSize > 65536 || !std::has_single_bit(pageSize)) return std::nullopt;
  // Versions 1 (rollback journal) and 2 (WAL); a later one is a format this
  // reader does not know, as SQLite itself then refuses to read.
  if (h[18] < 1 || h[18] > 2 || h[19] < 1 || h[19] > 2) return std::nullopt;
  const std::uint32_t usable = pageSize - h[20];
  if (usable < 480) return std::nullopt;
  if (h[21] != 64 || h[22] != 32 || h[23] != 32) return std::nullopt;  // the payload fractions are fixed
  const std::uint32_t encoding = Be(h + 56, 4);
  if (encoding > 1) return std::nullopt;  // UTF-16 names and texts are not read
  if (image.size() < pageSize) return std::nullopt;
  const std::size_t filePages = image.size() / pageSize;
  if (filePages > 0xFFFFFFFEu) return std::nullopt;
  std::uint32_t pageCount = static_cast<std::uint32_t>(filePages);
  // The size in the header holds when written by a SQLite that also set the
  // version-valid-for number to the change counter; a shorter file is cut.
  const std::uint32_t headerPages = Be(h + 28, 4);
  if (headerPages != 0 && Be(h + 24, 4) == Be(h + 92, 4)) {
    if (headerPages > pageCount) return std::nullopt;
    pageCount = headerPages;
  }
  SqliteFile file;
  file.image_ = std::move(image);
  file.pageSize_ = pageSize;
  file.usableSize_ = usable;
  file.pageCount_ = pageCount;
  return file;
}

namespace {

// One walk of a table b-tree, with the pages it has been on.
class TableWalk {
 public:
  TableWalk(const std::string& image, std::uint32_t pageSize, std::uint32_t usable, std::uint32_t pageCount)
      : image_(image), pageSize_(pageSize), usable_(usable), visited_(static_cast<std::size_t>(pageCount) + 1) {}

  bool Visit(std::uint32_t page, int depth, std::vector<SqliteRow>& rows) {
    const unsigned char* start = Enter(page);
    if (!start || depth > SqliteFile::kMostDepth) return false;
    const std::uint32_t header = page == 1 ? kHeaderSize : 0;
    const unsigned char* end = start + usable_;
    const unsigned char type = start[header];
    if (type != kTableInterior && type != kTableLeaf) return false;
    const std::uint32_t headerSize = type == kTableInterior ? 12 : 8;
    if (header + headerSize > usable_) return false;
    const std::uint32_t cells = Be(start + header + 3, 2);
    const std::uint32_t pointers = header + headerSize;
    if (pointers + 2 * cells > usable_) return false;
    for (std::uint32_t i = 0; i < cells; ++i) {
      const std::uint32_t offset = Be(start + pointers + 2 * i, 2);
      if (offset < pointers + 2 * cells || offset >= usable_) return false;
      const unsigned char* p = start + offset;
      if (type == kTableInterior) {
        if (end - p < 4) return false;
        const std::uint32_t child = Be(p, 4);
        p += 4;
        std::uint64_t key = 0;
        if (!ReadVarint(p, end, key)) return false;
        if (!Visit(child, depth + 1, rows)) return false;
      } else {
        SqliteRow row;
        if (!LeafCell(p, end, row)) return false;
        // A table's rowids rise from cell to cell and leaf to leaf; one that
        // does not is a cell or page out of place.
        if (!rows.empty() && row.rowid <= rows.back().rowid) return false;
        rows.push_back(std::move(row));
      }
    }
    if (type == kTableInterior) return Visit(Be(start + header + 8, 4), depth + 1, rows);
    return true;
  }

 private:
  // The page's bytes, when it exists and this walk has not been on it.
  const unsigned char* Enter(std::uint32_t page) {
    if (page == 0 || page >= visited_.size() || visited_[page]) return nullptr;
    visited_[page] = true;
    return reinterpret_cast<const unsigned char*>(image_.data()) + static_cast<std::size_t>(page - 1) * pageSize_;
  }

  bool LeafCell(const unsigned char* p, const unsigned char* end, SqliteRow& row) {
    std::uint64_t size = 0, rowid = 0;
    if (!ReadVarint(p, end, size) || !ReadVarint(p, end, rowid)) return false;
    if (size > image_.size()) return false;  // more than the whole file holds
    row.rowid = static_cast<std::int64_t>(rowid);
    // How much of the payload stays on the leaf, as the format lays it out.
    const std::uint64_t u = usable_;
    const std::uint64_t most = u - 35;
    std::uint64_t local = size;
    if (size > most) {
      const std::uint64_t least = (u - 12) * 32 / 255 - 23;
      const std::uint64_t k = least + (size - least) % (u - 4);
      local = k <= most ? k : least;
    }
    if (local > static_cast<std::uint64_t>(end - p)) return false;
    std::string payload(reinterpret_cast<const char*>(p), static_cast<std::size_t>(local));
    p += local;
    if (local < size) {
      if (end - p < 4) return false;
      std::uint32_t next = Be(p, 4);
      std::uint64_t left = size - local;
      while (left > 0) {
        const unsigned char* overflow = Enter(next);
        if (!overflow) return false;
        const std::uint64_t take = left < u - 4 ? left : u - 4;
        payload.append(reinterpret_cast<const char*>(overflow + 4), static_cast<std::size_t>(take));
        left -= take;
        next = Be(overflow, 4);
      }
    }
    return DecodeRecord(payload, row.values);
  }

  const std::string& image_;
  std::uint32_t pageSize_;
  std::uint32_t usable_;
  std::vector<bool> visited_;
};

}  // namespace

SqliteFile::Rows SqliteFile::TableAt(std::uint32_t root) const {
  Rows result;
  TableWalk walk(image_, pageSize_, usableSize_, pageCount_);
  if (walk.Visit(root, 0, result.rows))
    result.status = Status::Ok;
  else
    result.rows.clear();
  return result;
}

SqliteFile::Status SqliteFile::TableRoot(const std::string& name, std::uint32_t& root) const {
  // sqlite_schema: type, name, tbl_name, rootpage, sql.
  const Rows schema = TableAt(1);
  if (schema.status != Status::Ok) return schema.status;
  for (const SqliteRow& row : schema.rows) {
    const SqliteValue& type = row.Column(0);
    const SqliteValue& rowName = row.Column(1);
    if (type.type != SqliteValue::Type::Text || type.bytes != "table") continue;
    if (rowName.type != SqliteValue::Type::Text || !SameNameIgnoringCase(rowName.bytes, name)) continue;
    const SqliteValue& page = row.Column(3);
    if (page.type != SqliteValue::Type::Integer || page.integer < 1 || page.integer > pageCount_)
      return Status::Malformed;
    root = static_cast<std::uint32_t>(page.integer);
    return Status::Ok;
  }
  return Status::NoSuchTable;
}

SqliteFile::Rows SqliteFile::Table(const std::string& name, std::optional<std::size_t> rowidColumn) const {
  std::uint32_t root = 0;
  const Status found = TableRoot(name, root);
  if (found != Status::Ok) return Rows{found, {}};
  Rows result = TableAt(root);
  if (result.status == Status::Ok && rowidColumn) {
    for (SqliteRow& row : result.rows) {
      if (row.values.size() <= *rowidColumn) row.values.resize(*rowidColumn + 1);
      SqliteValue& key = row.values[*rowidColumn];
      if (key.type == SqliteValue::Type::Null) {
        key.type = SqliteValue::Type::Integer;
        key.integer = row.rowid;
      }
    }
  }
  return result;
}

}  // namespace orvix
