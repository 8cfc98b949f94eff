#include "settings/ProfileText.h"

#include <algorithm>
#include <utility>

namespace orvix {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kNewLineEnd = "\r\n";

// Blanks of the format: tab, LF, VT, FF, CR, ^Z (the DOS end of file) and space.
bool IsProfileBlank(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 0x09 && u <= 0x0D) || u == 0x1A || u == 0x20;
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsProfileBlank(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && IsProfileBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

// Names and values are C strings to the platform: a NUL byte ends them.
std::string UpToNul(std::string_view s) { return std::string(s.substr(0, s.find('\0'))); }

// Names match without regard to case for ASCII letters only, as the
// platform's profile code compares them (é and É are different names).
char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

}  // namespace

ProfileText::Line ProfileText::ParseLine(std::string_view text, std::string_view ending) {
  Line line{std::string(text), std::string(ending), Kind::Blank, {}, {}};
  const std::string_view trimmed = Trim(text);
  if (trimmed.empty()) return line;
  if (trimmed.front() == '[') {
    const std::size_t close = trimmed.rfind(']');
    if (close != std::string_view::npos) {
      line.kind = Kind::Header;
      line.name = UpToNul(Trim(trimmed.substr(1, close - 1)));
      return line;
    }
  }
  line.kind = Kind::Entry;
  std::string_view name = trimmed;
  const std::size_t equals = trimmed.find('=');
  if (equals != std::string_view::npos) {
    name = TrimRight(trimmed.substr(0, equals));
    line.value = UpToNul(TrimLeft(trimmed.substr(equals + 1)));
  }
  line.name = UpToNul(name);
  return line;
}

ProfileText ProfileText::Parse(std::string_view bytes) {
  ProfileText text;
  if (bytes.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) {
    text.byteOrderMark_ = kUtf8ByteOrderMark;
    bytes.remove_prefix(kUtf8ByteOrderMark.size());
  }
  std::size_t next = 0;
  while (next < bytes.size()) {
    const std::size_t start = next;
    while (next < bytes.size() && bytes[next] != '\r' && bytes[next] != '\n') ++next;
    const std::size_t end = next;
    if (bytes.substr(next, 2) == kNewLineEnd) next += 2;
    else if (next < bytes.size()) ++next;
    text.lines_.push_back(ParseLine(bytes.substr(start, end - start), bytes.substr(end, next - end)));
  }
  return text;
}

std::optional<std::size_t> ProfileText::FindSection(std::string_view name) const {
  name = Trim(name);
  // The lines before the first header form the nameless section, always the first.
  if (name.empty()) return 0;
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == Kind::Header && SameName(lines_[i].name, name)) return i + 1;
  return std::nullopt;
}

std::size_t ProfileText::SectionEnd(std::size_t begin) const {
  std::size_t end = begin;
  while (end < lines_.size() && lines_[end].kind != Kind::Header) ++end;
  return end;
}

std::size_t ProfileText::AppendPosition(std::size_t begin) const {
  std::size_t at = SectionEnd(begin);
  while (at > begin && lines_[at - 1].kind == Kind::Blank) --at;
  return at;
}

void ProfileText::Insert(std::size_t at, std::vector<Line> added) {
  // The line before gets a line end if it was the file's unfinished last line.
  if (at > 0 && lines_[at - 1].ending.empty()) lines_[at - 1].ending = kNewLineEnd;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(added.begin()),
                std::make_move_iterator(added.end()));
}

std::optional<std::string> ProfileText::Value(std::string_view section, std::string_view key) const {
  const std::optional<std::size_t> begin = FindSection(section);
  if (!begin) return std::nullopt;
  key = Trim(key);
  const std::size_t end = SectionEnd(*begin);
  for (std::size_t i = *begin; i < end; ++i)
    if (lines_[i].kind == Kind::Entry && SameName(lines_[i].name, key)) return lines_[i].value;
  return std::nullopt;
}

bool ProfileText::Set(std::string_view section, std::string_view key, std::string_view value) {
  value = TrimLeft(value);
  const std::optional<std::size_t> begin = FindSection(section);
  if (!begin) {
    // A new section keeps the names as given, less their leading blanks.
    std::string header = "[";
    header.append(TrimLeft(section)).append("]");
    Insert(lines_.size(), {ParseLine(header, kNewLineEnd),
                           ParseLine(std::string(TrimLeft(key)) + "=" + std::string(value), kNewLineEnd)});
    return true;
  }
  const std::string_view wanted = Trim(key);
  const std::size_t end = SectionEnd(*begin);
  for (std::size_t i = *begin; i < end; ++i) {
    Line& line = lines_[i];
    if (line.kind != Kind::Entry || !SameName(line.name, wanted)) continue;
    if (line.value && *line.value == value) return false;
    line = ParseLine(line.name + "=" + std::string(value), line.ending);
    return true;
  }
  Insert(AppendPosition(*begin), {ParseLine(std::string(TrimLeft(key)) + "=" + std::string(value), kNewLineEnd)});
  return true;
}

std::string ProfileText::Bytes() const {
  std::string out = byteOrderMark_;
  for (const Line& line : lines_) out.append(line.text).append(line.ending);
  return out;
}

}  // namespace orvix
