// A preference of the Firefox profile a process runs on: the profile folder
// from the command line (--profile DIR) or from the lock file the process
// holds open in it, the value from user.js or prefs.js (FirefoxPreferences.h).
#pragma once
#include <string>

namespace orvix::procfs {

// The profile folder of process `pid` (no trailing slash); empty when unknown.
std::string ProfileFolderOfProcess(long pid);

// The preference in that profile; empty when unset or unreadable.
std::string ProfilePreferenceOfProcess(long pid, const std::string& name);

}  // namespace orvix::procfs
