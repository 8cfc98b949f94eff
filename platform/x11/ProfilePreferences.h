// A preference of the Firefox profile a process runs on: the profile folder
// from the command line (--profile DIR) or from the lock file the process
// holds open in it, the value from user.js (read at every start, so it wins)
// or prefs.js.
#pragma once
#include <optional>
#include <string>

namespace orvix::x11 {

// The string value of user_pref("name", "value") in a prefs.js or user.js
// text, the last one when set twice; nothing when absent or not a string.
std::optional<std::string> PreferenceInText(const std::string& text, const std::string& name);

// The profile folder of process `pid` (no trailing slash); empty when unknown.
std::string ProfileFolderOfProcess(long pid);

// The preference in that profile; empty when unset or unreadable.
std::string ProfilePreferenceOfProcess(long pid, const std::string& name);

}  // namespace orvix::x11
