// Reading a small text file whole, with a bound, so that a file that is not
// what it should be (a device, a huge log) cannot make the program read on.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace orvix {

// The first `most` bytes of the file (all of a shorter one); empty when it
// cannot be opened or is not a regular file (a FIFO, a device, a folder),
// which is never waited on.
std::string FileHead(const std::filesystem::path& path, std::size_t most);

}  // namespace orvix
