// Reading and writing one key of a private-profile file on disk, with the
// results of the platform's GetPrivateProfileStringA, GetPrivateProfileIntA and
// WritePrivateProfileStringA (see ProfileText.h for the format). Writes never
// leave a half-written file: the new text replaces the old in one step.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvix {

// The value of the key, or `defaultValue` when the file, the section or the key
// is missing or the key's line has no '='. Like the platform: trailing spaces
// of the default are dropped, one pair of matching quotes (' or ") around the
// text is removed, and the result is cut to `bufferSize` - 1 characters.
std::string ProfileReadString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view defaultValue, std::size_t bufferSize);

// The number at the start of the value (decimal, or with a 0x, 0o or 0b
// prefix; a sign and leading control characters and spaces allowed, wrapping
// at 32 bits; only the first 29 characters are looked at), 0 when it does not
// begin with one, `defaultValue` when the value is missing or empty.
std::uint32_t ProfileReadInt(const std::string& path, std::string_view section, std::string_view key,
                             std::int32_t defaultValue);

// Why a write left the file as it was.
enum class ProfileWriteFailure {
  None,
  Unreadable,   // the file exists but could not be read
  Utf16,        // the file is UTF-16 text (byte order mark FF FE or FE FF)
  TooLong,      // a text is longer than the platform's functions take (32766 characters)
  NotReplaced,  // the new file could not be written or put in place of the old one
};

// A write's result: true when the key holds the value.
struct ProfileWriteResult {
  ProfileWriteFailure failure = ProfileWriteFailure::None;
  explicit operator bool() const { return failure == ProfileWriteFailure::None; }
};

// Sets the key, creating the file, section or key when missing. The file is
// left alone when the key already holds the value. On failure the old file is
// untouched.
[[nodiscard]] ProfileWriteResult ProfileWriteString(const std::string& path, std::string_view section,
                                                    std::string_view key, std::string_view value);

}  // namespace orvix
