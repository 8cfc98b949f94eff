#include "ticker/linux/CurlTickerDownloader.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <utility>

#include "ticker/LocalAddress.h"

namespace orvix::linuxticker {

namespace {

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The body so far; a write that would pass the cap ends the transfer.
struct Body {
  std::string bytes;
  bool tooLarge = false;
};

std::size_t Append(char* data, std::size_t size, std::size_t count, void* user) {
  auto& body = *static_cast<Body*>(user);
  const std::size_t length = size * count;
  if (length > CurlTickerDownloader::kMaxTextBytes - body.bytes.size()) {
    body.tooLarge = true;
    return 0;  // not all taken: libcurl ends the transfer with a write error
  }
  body.bytes.append(data, length);
  return length;
}

void InitializeOnce() {
  static std::once_flag once;
  // Never cleaned up: a ticker thread may still be ending when the program exits.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlTickerDownloader::CurlTickerDownloader(std::function<bool()> abandoned) : abandoned_(std::move(abandoned)) {
  InitializeOnce();
}

FetchResult CurlTickerDownloader::Fetch(const std::string& address, std::string& text) {
  const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  const std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  if (!easy || !multi) return FetchResult::DownloadFailed;

  std::unique_ptr<curl_slist, ListDeleter> headers;
  for (const char* header : {"Cache-Control: no-cache", "Pragma: no-cache"}) {
    curl_slist* longer = curl_slist_append(headers.get(), header);
    if (!longer) return FetchResult::DownloadFailed;
    (void)headers.release();
    headers.reset(longer);
  }

  Body body;
  CURL* e = easy.get();
  // The test server on this machine speaks plain http; everyone else https.
  const char* protocols = IsLocalAddress(address) ? "http,https" : "https";
  const bool set = curl_easy_setopt(e, CURLOPT_URL, address.c_str()) == CURLE_OK &&
                   curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols) == CURLE_OK &&
                   curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
                   curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK &&
                   curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK &&
                   curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get()) == CURLE_OK &&
                   curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L) == CURLE_OK &&
                   curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs) == CURLE_OK &&
                   curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, kTotalTimeoutMs) == CURLE_OK &&
                   curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxTextBytes)) == CURLE_OK &&
                   curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
                   curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Append) == CURLE_OK &&
                   curl_easy_setopt(e, CURLOPT_WRITEDATA, &body) == CURLE_OK;
  if (!set) return FetchResult::DownloadFailed;

  // Driven here rather than by curl_easy_perform, so that the wait for the
  // server can be given up between two short polls.
  if (curl_multi_add_handle(multi.get(), e) != CURLM_OK) return FetchResult::DownloadFailed;
  int running = 1;
  bool gaveUp = false;
  while (running > 0) {
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
      gaveUp = true;
      break;
    }
    if (running == 0) break;
    if (abandoned_ && abandoned_()) {
      gaveUp = true;
      break;
    }
    if (curl_multi_poll(multi.get(), nullptr, 0, kAbandonCheckMs, nullptr) != CURLM_OK) {
      gaveUp = true;
      break;
    }
  }
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  if (!gaveUp) {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == e) result = message->data.result;
    }
  }
  curl_multi_remove_handle(multi.get(), e);

  if (result != CURLE_OK || body.tooLarge) return FetchResult::DownloadFailed;
  text = std::move(body.bytes);
  return FetchResult::Fetched;
}

}  // namespace orvix::linuxticker
