#include "platform/portal/RestoreTokenFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/AtomicFileSteps.h"

namespace orvix::portal {

namespace {

// Longer than any token a portal hands out (they are UUIDs).
constexpr std::size_t kLongestToken = 4096;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes `folder` and the folders above it that are missing, each for the user alone.
bool MakeFolders(const std::string& folder) {
  if (folder.empty() || folder == "/") return true;
  struct stat info {};
  if (stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  if (!MakeFolders(FolderOf(folder))) return false;
  return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool Usable(const std::string& token) {
  if (token.empty() || token.size() > kLongestToken) return false;
  for (unsigned char c : token)
    if (c < 0x21 || c > 0x7E) return false;
  return true;
}

// Writes the token to a new file `path` that only the user may read, and flushes it.
bool WritePrivately(const std::string& path, const std::string& bytes) {
  std::remove(path.c_str());  // a leftover of an interrupted write, with whatever mode it had
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = fchmod(fd, 0600) == 0;  // whatever the umask
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written <= 0) ok = false;
    else done += static_cast<std::size_t>(written);
  }
  ok = ok && fsync(fd) == 0;
  return close(fd) == 0 && ok;
}

}  // namespace

std::string ReadRestoreToken(const std::string& path) {
  if (path.empty()) return {};
  std::string bytes;
  if (ReadWholeFile(path, bytes) != FileRead::Ok) return {};
  while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.pop_back();
  return Usable(bytes) ? bytes : std::string();
}

bool WriteRestoreToken(const std::string& path, const std::string& token, std::string& error) {
  error.clear();
  if (path.empty()) return true;
  if (token.empty()) {
    if (std::remove(path.c_str()) == 0 || errno == ENOENT) return true;
    error = "cannot remove the used restore token " + path + ": " + std::strerror(errno);
    return false;
  }
  if (!Usable(token)) {
    error = "the portal's restore token is not one line of text; not kept";
    return false;
  }
  if (!MakeFolders(FolderOf(path))) {
    error = "cannot make the folder of " + path + ": " + std::strerror(errno);
    return false;
  }
  const std::string temporary = path + ".tmp";
  if (WritePrivately(temporary, token + "\n") && atomic_file::MoveInPlace(temporary, path)) return true;
  const int reason = errno;
  std::remove(temporary.c_str());
  error = "cannot write the restore token " + path + ": " + std::strerror(reason);
  return false;
}

}  // namespace orvix::portal
