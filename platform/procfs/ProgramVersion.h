// The version of the program behind a process, read beside its executable
// without running it (MozillaVersion.h).
#pragma once
#include <string>

namespace orvix::procfs {

// The version beside the executable of process `pid` (/proc/PID/exe); empty
// when the process is gone or its folder names no version.
std::string ProgramVersionOfProcess(long pid);

}  // namespace orvix::procfs
