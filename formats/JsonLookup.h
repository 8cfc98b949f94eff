// Looking up one value in a JSON document by its path of object keys, without
// building the document: enough for a browser's preferences file.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace orvix {

struct JsonScalar {
  enum class Type { String, Number, True, False, Null, Object, Array };
  Type type = Type::Null;
  std::string text;  // a string's decoded text, a number's digits as written
};

// The value at `path` (each element an object key; the first of duplicate keys
// that a parser keeping the last would overwrite is skipped: the last wins).
// Nothing when the path is absent or the text is not well-formed JSON.
std::optional<JsonScalar> JsonLookup(const std::string& text, const std::vector<std::string>& path);

// The same in one reading, telling a text that is not JSON at all from one
// that lacks the path.
struct JsonFound {
  bool wellFormed = false;
  std::optional<JsonScalar> value;  // only in a well-formed text
};
JsonFound JsonFind(const std::string& text, const std::vector<std::string>& path);

}  // namespace orvix
