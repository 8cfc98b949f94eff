// The version of the program behind a process, read beside its executable
// without running it: Mozilla programs keep it in application.ini ([App]
// Version) and platform.ini ([Build] Milestone).
#pragma once
#include <string>

namespace orvix::x11 {

// "153.9.0" from application.ini's or platform.ini's text; empty when the
// text names none.
std::string VersionFromIni(const std::string& applicationIni, const std::string& platformIni);

// The version beside the executable of process `pid` (/proc/PID/exe); empty
// when the process is gone or its folder names no version.
std::string ProgramVersionOfProcess(long pid);

}  // namespace orvix::x11
