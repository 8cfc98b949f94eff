// A small web server on this machine for the Windows tests: it answers every
// request on 127.0.0.1 with one text (200) or with 404, and counts the requests.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace orvix::testing {

class LocalHttpServer {
 public:
  LocalHttpServer();  // on a free port; Port() is 0 when it could not start
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int Port() const { return port_; }
  // http://127.0.0.1:port plus `path`.
  std::string Address(const std::string& path) const;
  // What the following requests get; `found` false answers 404.
  void Serve(const std::string& body, bool found = true);
  int Requests() const { return requests_; }

 private:
  void Run();
  std::uintptr_t listener_ = ~std::uintptr_t{0};  // a SOCKET; none yet (winsock stays out of this header)
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::string body_;
  bool found_ = true;
  std::thread thread_;
};

}  // namespace orvix::testing
