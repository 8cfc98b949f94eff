#include "platform/FileHead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace orvix {

std::string FileHead(const std::filesystem::path& path, std::size_t most) {
  // Opened without waiting (a FIFO would block a plain open until a writer
  // came), then read only when it is a regular file.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return {};
  struct stat info = {};
  std::string text;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    text.resize(most);
    std::size_t got = 0;
    while (got < most) {
      const ssize_t n = read(fd, text.data() + got, most - got);
      if (n > 0)
        got += static_cast<std::size_t>(n);
      else if (n < 0 && errno == EINTR)
        continue;
      else
        break;
    }
    text.resize(got);
  }
  close(fd);
  return text;
}

}  // namespace orvix
