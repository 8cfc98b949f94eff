// The user data folder of a running Chromium: --user-data-dir, else the
// browser's own default under the XDG config folder.
#pragma once
#include <string>
#include <vector>

namespace orvix::procfs {

// For a process started with `arguments` (the program first) from the folder
// `workingFolder`, with `configHome` the user's config folder; empty for a
// program whose default is not known.
std::string ChromiumUserDataFolder(const std::vector<std::string>& arguments, const std::string& workingFolder,
                                   const std::string& configHome);

// The same for the process `pid`, with its working folder from /proc and the
// config folder from $XDG_CONFIG_HOME or ~/.config.
std::string ChromiumUserDataOfProcess(long pid);

}  // namespace orvix::procfs
