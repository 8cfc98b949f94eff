// Whole-file reading, and replacing a file so that it is never seen half-written.
#pragma once
#include <string>
#include <string_view>

namespace orvix {

enum class FileRead { Ok, Missing, Failed };

// The file's bytes. Missing: there is no such file; Failed: it exists but
// could not be read, or is no regular file (a folder, a FIFO, a device).
// `bytes` is empty unless the result is Ok.
FileRead ReadWholeFile(const std::string& path, std::string& bytes);

// Writes `bytes` to a temporary file beside `path`, flushes it to the disk and
// then puts it in place of `path` in one step. Killed at any moment, the
// program leaves either the old file or the new one. On failure the old file
// is untouched and the temporary file removed.
[[nodiscard]] bool ReplaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace orvix
