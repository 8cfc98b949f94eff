// Reading a Firefox profile's preferences, the same on every desktop: the
// value from user.js (read at every start, so it wins) or prefs.js, and the
// texts that name the profile folder (the command line's -profile DIR, the
// default profile in profiles.ini). Each desktop finds the process's command
// line and the files its own way.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvix {

// The value of a preference in a prefs.js or user.js text, read as Firefox
// reads it: the last user_pref() over any pref(); a number or boolean as its
// text ("3", "true"); nothing when not set.
std::optional<std::string> PreferenceInText(const std::string& text, const std::string& name);

// The preference in the profile folder: user.js read after prefs.js; empty
// when unset or unreadable.
std::string PreferenceInProfile(const std::filesystem::path& folder, const std::string& name);

// The folder after "-profile" or "--profile" (as Firefox, any case) in a
// process's arguments, the program's name first; empty when none is named.
std::string ProfileFolderInArguments(const std::vector<std::string>& args);

// The profile name after "-P" (any case) in a process's arguments: Firefox
// started with a profile chosen by name; empty when none is named.
std::string ProfileNameInArguments(const std::vector<std::string>& args);

// A Windows command line split into arguments as CommandLineToArgvW does:
// blanks separate, double quotes group, backslashes escape a quote only.
std::vector<std::string> WindowsCommandLineArguments(const std::string& commandLine);

// A profile as profiles.ini names it: Path= as written, and whether it is
// taken under the folder of profiles.ini (IsRelative=1).
struct ProfileEntry {
  std::string path;
  bool relative = false;
  bool operator==(const ProfileEntry&) const = default;
};

// The profile Firefox starts with by default, from the text of profiles.ini:
// the one an [Install...] section's Default= names (several Firefox installs
// each keep one; the first that names a listed profile is taken), else the
// [Profile...] marked Default=1, else the only profile. Nothing when none.
std::optional<ProfileEntry> DefaultProfileInIni(const std::string& iniText);

// The profile of profiles.ini whose Name= is `name`; nothing when none is.
std::optional<ProfileEntry> ProfileNamedInIni(const std::string& iniText, const std::string& name);

// The Windows folder of a profile: a relative one under `iniFolder` (the
// folder of profiles.ini), its forward slashes turned into backslashes.
std::string WindowsProfileFolder(const std::string& iniFolder, const ProfileEntry& profile);

}  // namespace orvix
