// The user data folder of a running Chromium on Windows: --user-data-dir,
// else the browser's own default under %LOCALAPPDATA%.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace orvix::win32 {

// For a process started with `arguments` (the program first), with
// `localAppData` the user's local application data folder; empty for a
// program whose default is not known and for a relative --user-data-dir
// (relative to the browser's own current folder, not ours to know).
std::filesystem::path ChromiumUserDataFolder(const std::vector<std::string>& arguments,
                                             const std::filesystem::path& localAppData);

// %LOCALAPPDATA% as this process has it, else the shell's folder.
std::filesystem::path LocalApplicationDataFolder();

}  // namespace orvix::win32
