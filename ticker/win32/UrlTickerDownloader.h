// Fetching the ticker text with the system's web client: a fresh copy (the
// cache entry removed first) downloaded to a new temporary file of our own,
// read, and deleted. No file of the user's is touched.
#pragma once
#include <cstddef>
#include <string>

#include "ticker/TickerPorts.h"

namespace orvix::win32 {

class UrlTickerDownloader : public TickerDownloader {
 public:
  // More than any news file needs; a bigger download is read only this far.
  static constexpr std::size_t kMaxTextBytes = 1 << 20;

  FetchResult Fetch(const std::string& address, std::string& text) override;
};

}  // namespace orvix::win32
