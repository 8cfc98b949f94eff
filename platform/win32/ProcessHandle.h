// The owner of a process handle from OpenProcess, closed once when it goes.
#pragma once
#include <windows.h>

#include <memory>

namespace orvix::win32 {

struct ProcessHandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using ProcessHandle = std::unique_ptr<void, ProcessHandleCloser>;

// The process that made `window`, opened with `access`; empty when the window
// is gone or the process may not be opened.
inline ProcessHandle OpenProcessOfWindow(HWND window, DWORD access) {
  DWORD pid = 0;
  if (!GetWindowThreadProcessId(window, &pid) || pid == 0) return ProcessHandle();
  return ProcessHandle(OpenProcess(access, FALSE, pid));
}

}  // namespace orvix::win32
