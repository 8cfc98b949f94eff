// A small HTTP server on 127.0.0.1 for the ticker tests: one connection at a
// time, each answered with what the test set last, or held open without an
// answer until the client gives up.
#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace orvix::testing {

class LoopbackHttpServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    bool withLength = true;  // else the body ends where the connection does
    std::string location;    // a Location header, for a redirect
    bool stall = false;      // read the request, then never answer

    static Answer File(std::string body, bool withLength = true) {
      Answer a;
      a.body = std::move(body);
      a.withLength = withLength;
      return a;
    }
    static Answer Status(int status, std::string body = {}, std::string location = {}) {
      Answer a;
      a.status = status;
      a.body = std::move(body);
      a.location = std::move(location);
      return a;
    }
    static Answer Stall() {
      Answer a;
      a.stall = true;
      return a;
    }
  };

  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int Port() const { return port_; }
  std::string Address(const std::string& path) const;
  void Serve(Answer answer);
  int Requests();
  std::string LastRequest();  // its request line and headers
  // Waits until `count` requests have come, or the deadline passes.
  bool WaitForRequests(int count, std::chrono::milliseconds deadline);
  // Waits until the client of a stalled answer has closed its connection.
  bool WaitForStalledClientGone(std::chrono::milliseconds deadline);

  // A port of this machine where nobody listens.
  static int ClosedPort();

 private:
  void Run();
  void Handle(int client);
  bool WaitReadable(int fd);  // false once stopping

  int listener_ = -1;
  int stopPipe_[2] = {-1, -1};
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  Answer answer_;
  int requests_ = 0;
  int stalledGone_ = 0;
  std::string lastRequest_;
  std::thread thread_;
};

}  // namespace orvix::testing
