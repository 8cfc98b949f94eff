// A Firefox prefs file (prefs.js, user.js) read as Firefox reads it:
// pref(), sticky_pref() and user_pref() calls with string, integer or boolean
// values; # , // and /* */ comments; the string escapes \" \' \\ \n \r \xNN
// and \uNNNN; a NUL ending the text; and after a syntax error, reading on
// after the next ';' (so one broken line loses only itself).
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace orvix {

struct PrefsAssignment {
  std::string name;
  bool user = false;  // user_pref(); pref() and sticky_pref() set the default value
  // The value as text: a string's own characters, an integer in decimal,
  // "true" or "false".
  std::string value;
  bool isString = false;
};

// Every assignment of the text, in the order written.
std::vector<PrefsAssignment> PrefsAssignments(const std::string& text);

// What a set of prefs files, read in order, makes of one preference.
struct PreferenceValue {
  std::optional<std::string> user;          // the last user_pref() value
  std::optional<std::string> defaultValue;  // the last pref()/sticky_pref() value
  // The value in force: a user value over a default one.
  std::optional<std::string> Effective() const { return user ? user : defaultValue; }
};

// Adds the text's assignments of `name` to `value`, the later ones winning.
void ReadPreference(const std::string& text, const std::string& name, PreferenceValue& value);

}  // namespace orvix
