// A stand-in Kestrel.dll for the Windows tests: the same exports, each of
// which only appends its name (and its arguments) as one line to
// kestrel-calls.txt beside the DLL, so that a test can see which function a
// menu command called. It opens no page and no window.
#define KESTREL_BUILDING
#include "kestrel/Kestrel.h"

#include <string>

namespace {

HINSTANCE g_module = nullptr;

void Record(const std::string& line) {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(g_module, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  std::string log(path, length);
  log = log.substr(0, log.find_last_of("\\/") + 1) + "kestrel-calls.txt";
  HANDLE file = CreateFileA(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const std::string text = line + "\r\n";
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_module = instance;
  return TRUE;
}

KESTREL_API void RequestAFeature() { Record("RequestAFeature"); }

KESTREL_API void Forum() { Record("Forum"); }

KESTREL_API void HelpFile() { Record("HelpFile"); }

KESTREL_API void BugReport(const char* sourceTag, HWND gameWindow) {
  Record(std::string("BugReport ") + (sourceTag ? sourceTag : "(none)") + (gameWindow ? " window" : " null"));
}
