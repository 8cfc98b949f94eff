#include "settings/ProfileText.h"

#include <algorithm>
#include <utility>

namespace orvix {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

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

ProfileText ProfileText::Parse(std::string_view bytes) {
  ProfileText text;
  if (bytes.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) {
    text.byteOrderMark_ = kUtf8ByteOrderMark;
    bytes.remove_prefix(kUtf8ByteOrderMark.size());
  }
  text.sections_.push_back(Section{});

  std::size_t next = 0;
  while (next < bytes.size()) {
    const std::size_t start = next;
    while (next < bytes.size() && bytes[next] != '\r' && bytes[next] != '\n') ++next;
    std::string_view line = Trim(bytes.substr(start, next - start));
    while (next < bytes.size() && (bytes[next] == '\r' || bytes[next] == '\n')) ++next;
    if (line.empty()) continue;

    if (line.front() == '[') {
      const std::size_t close = line.rfind(']');
      if (close != std::string_view::npos) {
        text.sections_.push_back(Section{UpToNul(Trim(line.substr(1, close - 1))), {}});
        continue;
      }
    }

    std::string_view name = line;
    std::optional<std::string> value;
    const std::size_t equals = line.find('=');
    if (equals != std::string_view::npos) {
      name = TrimRight(line.substr(0, equals));
      value = UpToNul(TrimLeft(line.substr(equals + 1)));
    }
    // Lines without a name ("=value") directly after each other keep only the first.
    std::vector<Line>& lines = text.sections_.back().lines;
    if (name.empty() && !lines.empty() && lines.back().name.empty()) continue;
    lines.push_back(Line{UpToNul(name), std::move(value)});
  }
  return text;
}

const ProfileText::Section* ProfileText::FindSection(std::string_view name) const {
  name = Trim(name);
  for (const Section& section : sections_)
    if (SameName(section.name, name)) return &section;
  return nullptr;
}

ProfileText::Section* ProfileText::FindSection(std::string_view name) {
  return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

std::optional<std::string> ProfileText::Value(std::string_view section, std::string_view key) const {
  const Section* found = FindSection(section);
  if (!found) return std::nullopt;
  key = Trim(key);
  for (const Line& line : found->lines)
    if (SameName(line.name, key)) return line.value;
  return std::nullopt;
}

bool ProfileText::Set(std::string_view section, std::string_view key, std::string_view value) {
  value = TrimLeft(value);
  Section* target = FindSection(section);
  if (!target) {
    // A new section keeps the names as given, less their leading blanks.
    sections_.push_back(Section{std::string(TrimLeft(section)), {}});
    target = &sections_.back();
  }
  const std::string_view wanted = Trim(key);
  for (Line& line : target->lines) {
    if (!SameName(line.name, wanted)) continue;
    if (line.value && *line.value == value) return false;
    line.value = std::string(value);
    return true;
  }
  target->lines.push_back(Line{std::string(TrimLeft(key)), std::string(value)});
  return true;
}

std::string ProfileText::Bytes() const {
  std::string out = byteOrderMark_;
  for (const Section& section : sections_) {
    if (!section.name.empty()) out.append("[").append(section.name).append("]\r\n");
    for (const Line& line : section.lines) {
      out.append(line.name);
      if (line.value) out.append("=").append(*line.value);
      out.append("\r\n");
    }
  }
  return out;
}

}  // namespace orvix
