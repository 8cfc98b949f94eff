// A preference of the Firefox profile the process behind a window runs on:
// the profile folder from the process's command line (-profile DIR), else the
// default profile of profiles.ini in this user's application data; the value
// from user.js or prefs.js (FirefoxPreferences.h).
#pragma once
#include <windows.h>

#include <filesystem>
#include <string>

namespace orvix::win32 {

// The folder of the profile Firefox starts with by default, from
// %APPDATA%\Mozilla\Firefox\profiles.ini; empty when there is none.
std::filesystem::path DefaultFirefoxProfileFolder();

// The profile folder of the process (opened with PROCESS_QUERY_LIMITED_INFORMATION);
// empty when unknown.
std::filesystem::path ProfileFolderOfProcess(HANDLE process);

// The preference in the profile of the window's process; empty when the
// process cannot be opened, or the preference is unset or unreadable.
std::string ProfilePreferenceOfWindow(HWND window, const std::string& name);

}  // namespace orvix::win32
