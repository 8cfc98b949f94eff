// Reading one value out of the JSON text that orvix-scan prints.
#pragma once
#include <string>

namespace orvix::testing {

// The raw text of `key`'s value in a JSON object: the first occurrence of
// "key": in the text, up to the end of its value (objects, arrays and strings
// inside it are skipped over whole); "<missing>" when the key is absent.
inline std::string JsonField(const std::string& json, const std::string& key) {
  const std::string marker = "\"" + key + "\":";
  const std::size_t at = json.find(marker);
  if (at == std::string::npos) return "<missing>";
  std::size_t i = at + marker.size();
  const std::size_t begin = i;
  int depth = 0;
  bool inString = false;
  for (; i < json.size(); ++i) {
    const char c = json[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if (c == ']' || c == '}') {
      if (depth == 0) break;
      --depth;
    } else if (c == ',' && depth == 0) {
      break;
    }
  }
  return json.substr(begin, i - begin);
}

}  // namespace orvix::testing
