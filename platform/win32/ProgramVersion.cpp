#include "platform/win32/ProgramVersion.h"

#include <filesystem>
#include <vector>

#include "browser/MozillaVersion.h"
#include "platform/win32/ProcessHandle.h"

namespace orvix::win32 {

std::string ProgramVersionOfWindow(HWND window) {
  const ProcessHandle process = OpenProcessOfWindow(window, PROCESS_QUERY_LIMITED_INFORMATION);
  if (!process) return {};
  std::vector<wchar_t> path(32768);
  DWORD length = static_cast<DWORD>(path.size());
  if (!QueryFullProcessImageNameW(process.get(), 0, path.data(), &length)) return {};
  // A Mozilla browser's engine version, which a fork's product version is not.
  const std::filesystem::path executable(std::wstring(path.data(), length));
  if (std::string engine = VersionBesideExecutable(executable.parent_path()); !engine.empty()) return engine;
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.data(), &ignored);
  if (size == 0) return {};
  std::vector<unsigned char> info(size);
  if (!GetFileVersionInfoW(path.data(), 0, size, info.data())) return {};
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedSize = 0;
  if (!VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) || !fixed ||
      fixedSize < sizeof(VS_FIXEDFILEINFO) || fixed->dwSignature != 0xFEEF04BD)
    return {};
  return std::to_string(HIWORD(fixed->dwProductVersionMS)) + "." + std::to_string(LOWORD(fixed->dwProductVersionMS)) +
         "." + std::to_string(HIWORD(fixed->dwProductVersionLS)) + "." +
         std::to_string(LOWORD(fixed->dwProductVersionLS));
}

}  // namespace orvix::win32
