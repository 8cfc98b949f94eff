// libFuzzer target: a Firefox prefs file (prefs.js, user.js) as it may lie in
// a profile, through the reader of its assignments and the lookup of one
// preference. Built and run by tools/fuzz.sh under AddressSanitizer and
// UndefinedBehaviorSanitizer.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "browser/FirefoxPreferences.h"
#include "browser/FirefoxPrefsFile.h"

namespace {

// A value that is no string is as Firefox keeps it: a boolean, or a 32-bit
// integer written the one usual way ("-12", never "-0" or "012").
bool IsPlainValue(const std::string& value) {
  if (value == "true" || value == "false") return true;
  std::int32_t number = 0;
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, number);
  return error == std::errc() && stop == end && std::to_string(number) == value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<orvix::PrefsAssignment> assignments = orvix::PrefsAssignments(text);
  // Each assignment takes at least pref("",0); of the text.
  if (assignments.size() > size / 10) std::abort();
  for (const orvix::PrefsAssignment& a : assignments)
    if (!a.isString && !IsPlainValue(a.value)) std::abort();

  // The value in force of a preference set in the text is one the text assigns.
  for (const std::string name : {std::string("toolkit.zoomManager.zoomValues"),
                                 assignments.empty() ? std::string("x") : assignments.back().name}) {
    const std::optional<std::string> value = orvix::PreferenceInText(text, name);
    bool named = false, assigned = false;
    for (const orvix::PrefsAssignment& a : assignments) {
      named = named || a.name == name;
      assigned = assigned || (a.name == name && value == a.value);
    }
    if (value.has_value() != named || named != assigned) std::abort();
  }
  return 0;
}
