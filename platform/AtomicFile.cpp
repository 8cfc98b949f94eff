#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/AtomicFileSteps.h"

namespace orvix {

using atomic_file::MoveInPlace;
using atomic_file::WriteAndFlush;

namespace {

// The temporary file sits in the same directory so that the final rename
// never crosses file systems.
std::string TemporaryNameFor(const std::string& path) { return path + ".tmp"; }

}  // namespace

FileRead ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  // Only a regular file is read: opening a FIFO would wait for a writer for good.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return FileRead::Failed;
  errno = 0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return errno == ENOENT ? FileRead::Missing : FileRead::Failed;
  char chunk[8192];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.append(chunk, got);
  const bool ok = !std::ferror(file.get());
  if (!ok) bytes.clear();
  return ok ? FileRead::Ok : FileRead::Failed;
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes) {
  const std::string temporary = TemporaryNameFor(path);
  if (WriteAndFlush(temporary, bytes) && MoveInPlace(temporary, path)) return true;
  std::remove(temporary.c_str());
  return false;
}

}  // namespace orvix
