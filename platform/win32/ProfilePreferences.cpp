#include "platform/win32/ProfilePreferences.h"

#include <shlobj.h>

#include <vector>

#include "platform/FileHead.h"
#include "browser/FirefoxPreferences.h"
#include "platform/win32/ProcessCommandLine.h"
#include "platform/win32/ProcessHandle.h"
#include "platform/win32/WideText.h"

namespace orvix::win32 {

namespace {

constexpr std::size_t kMostIniBytes = 1024 * 1024;

// The roaming application data folder of this user, where Firefox keeps
// profiles.ini: %APPDATA% as this process has it (the same folder as the
// shell's, and one a test can point elsewhere), else the shell's folder.
std::wstring ApplicationDataFolder() {
  std::vector<wchar_t> value(32768);
  const DWORD length = GetEnvironmentVariableW(L"APPDATA", value.data(), static_cast<DWORD>(value.size()));
  if (length > 0 && length < value.size()) return std::wstring(value.data(), length);
  wchar_t folder[MAX_PATH] = {};
  if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder))) return folder;
  return {};
}

}  // namespace

std::filesystem::path FirefoxProfileFolder(const std::string& profileName) {
  const std::wstring appData = ApplicationDataFolder();
  if (appData.empty()) return {};
  const std::filesystem::path iniFolder = std::filesystem::path(appData) / L"Mozilla" / L"Firefox";
  const std::string ini = FileHead(iniFolder / L"profiles.ini", kMostIniBytes);
  const std::optional<ProfileEntry> profile =
      profileName.empty() ? DefaultProfileInIni(ini) : ProfileNamedInIni(ini, profileName);
  if (!profile) return {};
  return std::filesystem::path(WideFromUtf8(WindowsProfileFolder(Utf8FromWide(iniFolder.native()), *profile)));
}

std::filesystem::path ProfileFolderOfProcess(HANDLE process) {
  if (!process) return {};
  const std::vector<std::string> args = WindowsCommandLineArguments(CommandLineOfProcess(process));
  const std::string named = ProfileFolderInArguments(args);
  if (named.empty()) return FirefoxProfileFolder(ProfileNameInArguments(args));
  // A relative folder is taken from Firefox's own current folder, which is
  // not ours to know.
  const std::filesystem::path folder(WideFromUtf8(named));
  return folder.is_absolute() ? folder : std::filesystem::path();
}

std::string ProfilePreferenceOfWindow(HWND window, const std::string& name) {
  const ProcessHandle process = OpenProcessOfWindow(window, PROCESS_QUERY_LIMITED_INFORMATION);
  if (!process) return {};
  return PreferenceInProfile(ProfileFolderOfProcess(process.get()), name);
}

}  // namespace orvix::win32
