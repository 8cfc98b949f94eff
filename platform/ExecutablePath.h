// The full file name of the running executable.
#pragma once
#include <string>

namespace orvix {

// On Windows the module file name (backslash form, e.g. C:\Games\App\Orvix.exe);
// natively the resolved /proc/self/exe path as it is. Empty when unknown.
std::string ExecutablePath();

}  // namespace orvix
