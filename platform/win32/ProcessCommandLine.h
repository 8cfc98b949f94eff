// The command line another process was started with, as the system keeps it.
#pragma once
#include <windows.h>

#include <string>

namespace orvix::win32 {

// UTF-8; empty when the system cannot tell (older Windows and Wine lack the
// query) or the process was not opened with PROCESS_QUERY_LIMITED_INFORMATION.
std::string CommandLineOfProcess(HANDLE process);

}  // namespace orvix::win32
