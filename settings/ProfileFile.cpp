#include "settings/ProfileFile.h"

#include "platform/AtomicFile.h"
#include "settings/ProfileText.h"

namespace orvix {

namespace {

// The integer buffer of the platform's GetPrivateProfileInt.
constexpr std::size_t kIntegerBufferSize = 30;
// The longest text the platform's 8-bit profile functions take as an argument
// (a counted UTF-16 string of at most 65534 bytes, NUL included).
constexpr std::size_t kLongestArgument = 32766;

// A UTF-16 file (one with its byte order mark) is not 8-bit profile text:
// none of its lines can be read as such, and rewriting it would garble them all.
bool IsUtf16Text(std::string_view bytes) {
  return bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF";
}

// Arguments are C strings to the platform.
std::string_view UpToNul(std::string_view s) { return s.substr(0, s.find('\0')); }

// Trailing spaces (spaces only) leave the default; a default of spaces keeps one.
std::string_view WithoutTrailingSpaces(std::string_view s) {
  while (s.size() > 1 && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The copy into the caller's buffer: one pair of matching quotes goes, and at
// most bufferSize - 1 characters are kept. When the text after the opening
// quote fills the buffer exactly, the platform drops one more character
// instead of the quote; that is kept too.
std::string CopyEntry(std::string_view value, std::size_t bufferSize) {
  bool quoted = false;
  if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front()) {
    quoted = true;
    value.remove_prefix(1);
  }
  std::string copy(value.substr(0, bufferSize - 1));
  if (quoted && bufferSize >= value.size() && !copy.empty()) copy.pop_back();
  return copy;
}

// The platform's string-to-integer rules with base 0.
std::uint32_t LeadingInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::uint32_t base = 10;
  if (text.size() - i >= 2 && text[i] == '0') {
    switch (text[i + 1]) {
      case 'b': base = 2; i += 2; break;
      case 'o': base = 8; i += 2; break;
      case 'x': base = 16; i += 2; break;
      default: break;
    }
  }
  std::uint32_t total = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    std::uint32_t digit;
    if (c >= '0' && c <= '9') digit = static_cast<std::uint32_t>(c - '0');
    else if (c >= 'A' && c <= 'Z') digit = static_cast<std::uint32_t>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'z') digit = static_cast<std::uint32_t>(c - 'a' + 10);
    else break;
    if (digit >= base) break;
    total = total * base + digit;
  }
  return negative ? 0u - total : total;
}

}  // namespace

std::string ProfileReadString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view defaultValue, std::size_t bufferSize) {
  if (bufferSize == 0) return {};
  const std::string_view fallback = WithoutTrailingSpaces(UpToNul(defaultValue));
  std::string bytes;
  switch (ReadWholeFile(path, bytes)) {
    case FileRead::Failed:
      // An unreadable file gives the default as it is, quotes and all.
      return std::string(fallback.substr(0, bufferSize - 1));
    case FileRead::Missing:
      return CopyEntry(fallback, bufferSize);
    case FileRead::Ok:
      break;
  }
  const std::optional<std::string> value = ProfileText::Parse(bytes).Value(UpToNul(section), UpToNul(key));
  return CopyEntry(value ? std::string_view(*value) : fallback, bufferSize);
}

std::uint32_t ProfileReadInt(const std::string& path, std::string_view section, std::string_view key,
                             std::int32_t defaultValue) {
  const std::string text = ProfileReadString(path, section, key, "", kIntegerBufferSize);
  if (text.empty()) return static_cast<std::uint32_t>(defaultValue);
  return LeadingInteger(text);
}

ProfileWriteResult ProfileWriteString(const std::string& path, std::string_view section, std::string_view key,
                                      std::string_view value) {
  section = UpToNul(section);
  key = UpToNul(key);
  value = UpToNul(value);
  if (section.size() > kLongestArgument || key.size() > kLongestArgument || value.size() > kLongestArgument)
    return {ProfileWriteFailure::TooLong};
  std::string bytes;
  // Never replace a file that exists but could not be read, nor one in UTF-16:
  // its keys would be lost.
  if (ReadWholeFile(path, bytes) == FileRead::Failed) return {ProfileWriteFailure::Unreadable};
  if (IsUtf16Text(bytes)) return {ProfileWriteFailure::Utf16};
  ProfileText text = ProfileText::Parse(bytes);
  if (!text.Set(section, key, value)) return {};
  if (!ReplaceFileContents(path, text.Bytes())) return {ProfileWriteFailure::NotReplaced};
  return {};
}

}  // namespace orvix
