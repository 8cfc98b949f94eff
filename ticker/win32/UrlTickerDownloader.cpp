#include "ticker/win32/UrlTickerDownloader.h"

#include <windows.h>
#include <urlmon.h>
#include <wininet.h>

#include <utility>

namespace orvix::win32 {

namespace {

// A new empty file in the temporary directory, deleted when this ends.
class OwnTempFile {
 public:
  OwnTempFile() {
    char directory[MAX_PATH];
    const DWORD length = GetTempPathA(MAX_PATH, directory);
    if (length == 0 || length >= MAX_PATH) return;
    char path[MAX_PATH];
    if (GetTempFileNameA(directory, "otk", 0, path) == 0) return;
    path_ = path;
  }
  OwnTempFile(const OwnTempFile&) = delete;
  OwnTempFile& operator=(const OwnTempFile&) = delete;
  ~OwnTempFile() {
    if (!path_.empty()) DeleteFileA(path_.c_str());
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

FetchResult UrlTickerDownloader::Fetch(const std::string& address, std::string& text) {
  // Without its cache entry the web client fetches the file anew.
  DeleteUrlCacheEntryA(address.c_str());

  const OwnTempFile file;
  if (file.Path().empty()) return FetchResult::DownloadFailed;
  if (FAILED(URLDownloadToFileA(nullptr, address.c_str(), file.Path().c_str(), 0, nullptr))) {
    return FetchResult::DownloadFailed;
  }

  const FileHandle handle(CreateFileA(file.Path().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (handle.Get() == INVALID_HANDLE_VALUE) return FetchResult::OpenFailed;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle.Get(), &size) || size.QuadPart < 0) return FetchResult::OpenFailed;

  const std::size_t wanted =
      static_cast<unsigned long long>(size.QuadPart) < kMaxTextBytes ? static_cast<std::size_t>(size.QuadPart)
                                                                     : kMaxTextBytes;
  std::string bytes(wanted, '\0');
  std::size_t got = 0;
  while (got < wanted) {
    DWORD read = 0;
    if (!ReadFile(handle.Get(), bytes.data() + got, static_cast<DWORD>(wanted - got), &read, nullptr) || read == 0) {
      break;
    }
    got += read;
  }
  bytes.resize(got);
  text = std::move(bytes);
  return FetchResult::Fetched;
}

}  // namespace orvix::win32
