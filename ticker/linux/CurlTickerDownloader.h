// Fetching the ticker text with libcurl, into memory: a fresh copy (the
// request asks every cache on the way for one), by https only, or by plain
// http from this machine's own test server (the addresses IsLocalAddress
// takes); redirects only to https, and only a few; the peer's certificate
// checked as libcurl does by default. A transfer that takes too long, grows
// past kMaxTextBytes or ends in an HTTP error counts as not downloaded.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "ticker/TickerPorts.h"

namespace orvix::linuxticker {

class CurlTickerDownloader : public TickerDownloader {
 public:
  // More than any news file needs; a bigger one is refused.
  static constexpr std::size_t kMaxTextBytes = 1 << 20;
  static constexpr long kConnectTimeoutMs = 10000;
  static constexpr long kTotalTimeoutMs = 30000;
  static constexpr long kMaxRedirects = 3;
  // How often a transfer asks whether it is still wanted, at the longest.
  static constexpr int kAbandonCheckMs = 100;

  // `abandoned`, asked on the fetching thread while a transfer runs: true ends
  // it at once as a failed download (the window that wanted it is closing).
  explicit CurlTickerDownloader(std::function<bool()> abandoned = {});

  // Fetched with the whole body; DownloadFailed for anything else. OpenFailed
  // never: there is no copy on disk to open.
  FetchResult Fetch(const std::string& address, std::string& text) override;

 private:
  std::function<bool()> abandoned_;
};

}  // namespace orvix::linuxticker
