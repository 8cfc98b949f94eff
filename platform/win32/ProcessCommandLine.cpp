#include "platform/win32/ProcessCommandLine.h"

#include <winternl.h>

#include <vector>

#include "platform/win32/WideText.h"

namespace orvix::win32 {

namespace {

// ProcessCommandLineInformation, answered since Windows 8.1: a UNICODE_STRING
// followed by the text it points at, both in the caller's buffer.
constexpr ULONG kProcessCommandLineInformation = 60;
// A command line holds at most 32767 UTF-16 units.
constexpr std::size_t kMostCommandLineBytes = 32768 * sizeof(wchar_t);

using QueryInformationProcessFn = LONG(NTAPI*)(HANDLE, ULONG, PVOID, ULONG, PULONG);

QueryInformationProcessFn QueryInformationProcess() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (!ntdll) return nullptr;
  return reinterpret_cast<QueryInformationProcessFn>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQueryInformationProcess")));
}

}  // namespace

std::string CommandLineOfProcess(HANDLE process) {
  static const QueryInformationProcessFn query = QueryInformationProcess();
  if (!query || !process) return {};
  // Pointer-aligned, as the UNICODE_STRING at its start needs.
  std::vector<ULONG_PTR> buffer((sizeof(UNICODE_STRING) + kMostCommandLineBytes) / sizeof(ULONG_PTR) + 1);
  const ULONG bufferBytes = static_cast<ULONG>(buffer.size() * sizeof(ULONG_PTR));
  ULONG returned = 0;
  const LONG status = query(process, kProcessCommandLineInformation, buffer.data(), bufferBytes, &returned);
  if (status < 0) return {};
  const auto* text = reinterpret_cast<const UNICODE_STRING*>(buffer.data());
  // Trust the answer only where it lies inside the buffer.
  const auto* begin = reinterpret_cast<const unsigned char*>(buffer.data());
  const auto* end = begin + bufferBytes;
  const auto* first = reinterpret_cast<const unsigned char*>(text->Buffer);
  if (text->Length == 0 || !first || first < begin || first > end || text->Length > end - first) return {};
  return Utf8FromWide(text->Buffer, text->Length / sizeof(wchar_t));
}

}  // namespace orvix::win32
