// The two platform steps of replacing a file in one piece, one source per
// platform (AtomicFile_win.cpp, AtomicFile_posix.cpp).
#pragma once
#include <string>
#include <string_view>

namespace orvix::atomic_file {

// Writes `bytes` to a new file `path` (replacing any) and flushes it to the disk.
[[nodiscard]] bool WriteAndFlush(const std::string& path, std::string_view bytes);

// Puts `from` in place of `to` in one step.
[[nodiscard]] bool MoveInPlace(const std::string& from, const std::string& to);

}  // namespace orvix::atomic_file
