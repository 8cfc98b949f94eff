// The text of a private-profile (INI) file in memory: sections of "name=value"
// lines, parsed, looked up and changed the way the platform's profile
// functions do it (Windows' GetPrivateProfileString and
// WritePrivateProfileString):
//  - lines end at CR LF, CR or LF; blanks (tab, LF, VT, FF, CR, ^Z, space)
//    around a line are ignored and blank lines carry nothing;
//  - "[name]" starts a section (the name runs to the last ']', blanks trimmed,
//    anything after the ']' is ignored); a '[' line without ']' is a key line;
//  - a key line is a name, '=' and a value, blanks trimmed around both; a line
//    without '=' (a comment, say) is a name without a value;
//  - lines before the first section belong to a nameless section;
//  - names match without regard to the case of ASCII letters; the first
//    matching section is the only one searched, and in it the first matching key.
// A write changes one line and leaves every other byte as it was, as Windows
// does: an existing key's line becomes "name=value" (the name as the file
// spells it, its own line end kept); a missing key is added as
// "name=value" CR LF after the last non-blank line of its section, a missing
// section as "[name]" CR LF "name=value" CR LF at the end of the file.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvix {

class ProfileText {
 public:
  // Any bytes give a text; a leading UTF-8 byte order mark is kept.
  static ProfileText Parse(std::string_view bytes);

  // The value after the '=' of a key; nothing when the section or the key is
  // missing or the key's line has no '='.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // Sets the value (its leading blanks dropped), creating the key or the
  // section when missing. False when the key already held exactly this value:
  // then nothing changed and the file need not be written.
  [[nodiscard]] bool Set(std::string_view section, std::string_view key, std::string_view value);

  // The file bytes.
  std::string Bytes() const;

 private:
  enum class Kind { Blank, Header, Entry };
  struct Line {
    std::string text;    // the line's bytes as read, without its line end
    std::string ending;  // "\r\n", "\r", "\n" or nothing (the last line)
    Kind kind = Kind::Blank;
    std::string name;                  // section name (Header) or key name (Entry)
    std::optional<std::string> value;  // Entry only; nothing: the line has no '='
  };

  static Line ParseLine(std::string_view text, std::string_view ending);
  // Index of the header line of the first section called `name` (the nameless
  // section: npos before the first line), or nothing.
  std::optional<std::size_t> FindSection(std::string_view name) const;
  // One past the last line of the section whose header is at `header`.
  std::size_t SectionEnd(std::size_t header) const;
  // Where a new line goes to be the last of the section starting at `header`.
  std::size_t AppendPosition(std::size_t header) const;
  void Insert(std::size_t at, std::vector<Line> added);

  std::string byteOrderMark_;
  std::vector<Line> lines_;
};

}  // namespace orvix
