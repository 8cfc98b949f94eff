// The exports of Kestrel.dll. Only our own fixed addresses and our own file
// are handed to the shell, always with the verb "open"; nothing that comes
// from outside becomes part of a command.
#define KESTREL_BUILDING
#include "kestrel/Kestrel.h"

#include <shellapi.h>

#include <string>

#include "kestrel/BugReportWindow.h"
#include "settings/WebAddresses.h"

namespace {

HINSTANCE g_module = nullptr;

void OpenAddress(const char* address) {
  ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOW);
}

// The directory of Kestrel.dll with a trailing backslash.
std::wstring ModuleDirectory() {
  wchar_t path[MAX_PATH * 4] = {};
  const DWORD length = GetModuleFileNameW(g_module, path, static_cast<DWORD>(std::size(path)));
  if (length == 0 || length >= std::size(path)) return {};
  std::wstring directory(path, length);
  const std::size_t cut = directory.find_last_of(L"\\/");
  return cut == std::wstring::npos ? std::wstring() : directory.substr(0, cut + 1);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_module = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

KESTREL_API void RequestAFeature() { OpenAddress(orvix::kFeatureRequestPage); }

KESTREL_API void Forum() { OpenAddress(orvix::kMakerHomePage); }

KESTREL_API void HelpFile() {
  const std::wstring directory = ModuleDirectory();
  if (directory.empty()) return;
  const std::wstring page = directory + L"Orvix-Instructions.html";
  if (GetFileAttributesW(page.c_str()) == INVALID_FILE_ATTRIBUTES) {
    // Without the page beside us, the web site still helps.
    OpenAddress(orvix::kMakerHomePage);
    return;
  }
  ShellExecuteW(nullptr, L"open", page.c_str(), nullptr, nullptr, SW_SHOW);
}

KESTREL_API void BugReport(const char* sourceTag, HWND gameWindow) {
  orvix::kestrel::ShowBugReportWindow(g_module, sourceTag ? sourceTag : "", gameWindow);
}
