// The version of the program that made a window: a Mozilla browser's engine
// version from the ini files beside its executable (MozillaVersion.h), else
// the version resource of the executable ("153.9.0.8850" as the file's
// product version).
#pragma once
#include <windows.h>

#include <string>

namespace orvix::win32 {

// Empty when the process cannot be opened or its executable has no version.
std::string ProgramVersionOfWindow(HWND window);

}  // namespace orvix::win32
