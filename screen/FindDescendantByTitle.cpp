// The first descendant window whose title has every required text and none of
// the excluded ones.
#include <algorithm>
#include <cctype>

#include "screen/WindowHelpers.h"

namespace orvix {

namespace {
constexpr std::size_t kTitleBuffer = 16768;

// A substring test, ignoring ASCII letter case when asked to (as StrStrIA does,
// which also never finds an empty text; a plain substring test always does).
bool Contains(const std::string& text, const std::string& part, bool caseSensitive) {
  if (caseSensitive) return text.find(part) != std::string::npos;
  if (part.empty()) return false;
  auto equalIgnoringCase = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  return std::search(text.begin(), text.end(), part.begin(), part.end(), equalIgnoringCase) != text.end();
}
}  // namespace

WindowId FindDescendantByTitle(Desktop& desktop, WindowId window, const std::vector<std::string>& required,
                               const std::vector<std::string>& excluded, bool caseSensitive) {
  for (WindowId child : desktop.Descendants(window)) {
    const std::string title = desktop.WindowTitle(child, kTitleBuffer);
    if (title.empty()) continue;
    const bool hasAll = std::all_of(required.begin(), required.end(),
                                    [&](const std::string& t) { return Contains(title, t, caseSensitive); });
    if (!hasAll) continue;
    const bool hasExcluded = std::any_of(excluded.begin(), excluded.end(),
                                         [&](const std::string& t) { return Contains(title, t, caseSensitive); });
    if (hasExcluded) continue;
    return child;
  }
  return 0;
}

}  // namespace orvix
