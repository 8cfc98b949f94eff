// The text of a private-profile (INI) file in memory: sections of "name=value"
// lines, parsed, looked up, changed and written back the way the platform's
// profile functions do it (Windows' GetPrivateProfileString and
// WritePrivateProfileString, with Wine's implementation as the reference):
//  - lines end at any run of CR/LF; blanks (tab, LF, VT, FF, CR, ^Z, space)
//    around a line are ignored and blank lines are dropped;
//  - "[name]" starts a section (the name runs to the last ']', blanks trimmed,
//    anything after the ']' is dropped); a '[' line without ']' is a key line;
//  - a key line is a name, '=' and a value, blanks trimmed around both; a line
//    without '=' (a comment, say) is kept as a name without a value;
//  - lines before the first section belong to a nameless section;
//  - names match without regard to the case of ASCII letters; the first
//    matching section is the only one searched;
//  - a write rewrites the whole text normalized ("[name]", "name=value",
//    CR LF after every line); a key is appended at the end of its section and
//    a section at the end of the file.
#pragma once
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
  bool Set(std::string_view section, std::string_view key, std::string_view value);

  // The file bytes.
  std::string Bytes() const;

 private:
  struct Line {
    std::string name;
    std::optional<std::string> value;  // nothing: the line has no '='
  };
  struct Section {
    std::string name;  // empty: the lines before the first section header
    std::vector<Line> lines;
  };

  Section* FindSection(std::string_view name);
  const Section* FindSection(std::string_view name) const;

  std::string byteOrderMark_;
  std::vector<Section> sections_;
};

}  // namespace orvix
