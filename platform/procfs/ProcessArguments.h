// The arguments a process was started with, as Linux keeps them in
// /proc/PID/cmdline (NUL-separated, the program's name first).
#pragma once
#include <string>
#include <vector>

namespace orvix::procfs {

// Empty when the process is gone or not ours to read.
std::vector<std::string> ArgumentsOfProcess(long pid);

// The strings of a NUL-separated list, as /proc keeps a command line or an
// environment (a last one without its NUL too).
std::vector<std::string> SplitNulSeparated(const std::string& text);

}  // namespace orvix::procfs
