// libFuzzer target: Chromium's Preferences and Local State files, through the
// JSON lookup and the readers of the default zoom and the profile's name. The
// input is the JSON text, then optionally a separator byte and the browser's
// arguments (NUL-separated). Built and run by tools/fuzz.sh under
// AddressSanitizer and UndefinedBehaviorSanitizer.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "browser/ChromiumDefaultZoom.h"
#include "formats/JsonLookup.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using orvix::JsonScalar;

const std::vector<std::vector<std::string>> kPaths = {
    {}, {"partition", "default_zoom_level", "x"}, {"profile", "last_used"}, {"a"}, {"a", "a"}, {""},
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> texts = orvix::fuzz::Texts(data, size, 2);
  const std::string& json = texts[0];
  std::vector<std::string> arguments{"chromium"};
  for (std::size_t begin = 0; begin < texts[1].size();) {
    const std::size_t end = std::min(texts[1].find('\0', begin), texts[1].size());
    arguments.push_back(texts[1].substr(begin, end - begin));
    begin = end + 1;
  }

  // Well-formedness is the text's, whatever the path; the whole document is
  // found exactly when the text is well-formed.
  const orvix::JsonFound whole = orvix::JsonFind(json, {});
  if (whole.wellFormed != whole.value.has_value()) std::abort();
  for (const std::vector<std::string>& path : kPaths) {
    const orvix::JsonFound found = orvix::JsonFind(json, path);
    if (found.wellFormed != whole.wellFormed || (!found.wellFormed && found.value)) std::abort();
    const std::optional<JsonScalar> looked = orvix::JsonLookup(json, path);
    if (looked.has_value() != found.value.has_value()) std::abort();
    if (!looked) continue;
    if (looked->type != found.value->type || looked->text != found.value->text) std::abort();
    if (looked->type == JsonScalar::Type::Number) {
      const std::string& n = looked->text;
      if (n.empty() || !(IsDigit(n[0]) || (n[0] == '-' && n.size() > 1 && IsDigit(n[1])))) std::abort();
    } else if (looked->type != JsonScalar::Type::String && !looked->text.empty()) {
      std::abort();
    }
  }

  using Kind = orvix::StoredDefaultZoom::Kind;
  const orvix::StoredDefaultZoom zoom = orvix::ChromiumDefaultZoomFrom(json);
  if (json.empty() && zoom.kind != Kind::Unset) std::abort();
  if (!json.empty() && !whole.wellFormed && zoom.kind != Kind::Unknown) std::abort();
  if (zoom.kind == Kind::Set) {
    // Chromium's zooms run from 25 % to 500 % (ChromiumDefaultZoom.cpp).
    if (!std::isfinite(zoom.factor) || zoom.factor < 0.25 - 1e-6 || zoom.factor > 5.0 + 1e-6) std::abort();
  } else if (zoom.factor != 1.0) {
    std::abort();
  }

  // A profile folder inside the user data, never a way out of it.
  const std::string profile = orvix::ChromiumProfileName(arguments, json);
  if (profile.empty() || profile == "." || profile == ".." || profile.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
    std::abort();
  return 0;
}
