#include "platform/win32/ChromiumUserData.h"

#include <shlobj.h>

#include <algorithm>
#include <cctype>

#include "browser/ChromiumDefaultZoom.h"
#include "platform/win32/WideText.h"

namespace orvix::win32 {

namespace {

struct DefaultFolder {
  const char* program;  // lower case
  const wchar_t* folder;
};
constexpr DefaultFolder kDefaults[] = {
    {"chrome.exe", L"Google\\Chrome\\User Data"},
    {"msedge.exe", L"Microsoft\\Edge\\User Data"},
    {"chromium.exe", L"Chromium\\User Data"},
    {"brave.exe", L"BraveSoftware\\Brave-Browser\\User Data"},
};

std::string LowerBaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

}  // namespace

std::filesystem::path ChromiumUserDataFolder(const std::vector<std::string>& arguments,
                                             const std::filesystem::path& localAppData) {
  if (arguments.empty()) return {};
  const std::string named = ChromiumSwitch(arguments, "user-data-dir");
  if (!named.empty()) {
    const std::filesystem::path folder(WideFromUtf8(named));
    return folder.is_absolute() ? folder : std::filesystem::path();
  }
  if (localAppData.empty()) return {};
  const std::string program = LowerBaseName(arguments[0]);
  for (const DefaultFolder& d : kDefaults)
    if (program == d.program) return localAppData / d.folder;
  return {};
}

std::filesystem::path LocalApplicationDataFolder() {
  wchar_t value[32768];
  const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", value, 32768);
  if (length > 0 && length < 32768) return std::filesystem::path(std::wstring(value, length));
  wchar_t folder[MAX_PATH] = {};
  if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder))) return folder;
  return {};
}

}  // namespace orvix::win32
