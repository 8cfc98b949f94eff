#include "tests/ticker-linux/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace orvix::testing {

namespace {

int ListenOnLoopback(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    default: return "Status";
  }
}

void SendAll(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;  // the client has gone
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  listener_ = ListenOnLoopback(port_);
  if (listener_ < 0 || pipe2(stopPipe_, O_CLOEXEC) != 0) return;
  thread_ = std::thread([this] { Run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  if (stopPipe_[1] >= 0) (void)write(stopPipe_[1], "x", 1);
  if (thread_.joinable()) thread_.join();
  for (int fd : {listener_, stopPipe_[0], stopPipe_[1]})
    if (fd >= 0) close(fd);
}

std::string LoopbackHttpServer::Address(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::Serve(Answer answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  answer_ = std::move(answer);
}

int LoopbackHttpServer::Requests() {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

std::string LoopbackHttpServer::LastRequest() {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastRequest_;
}

bool LoopbackHttpServer::WaitForRequests(int count, std::chrono::milliseconds deadline) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, deadline, [&] { return requests_ >= count; });
}

bool LoopbackHttpServer::WaitForStalledClientGone(std::chrono::milliseconds deadline) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, deadline, [&] { return stalledGone_ > 0; });
}

int LoopbackHttpServer::ClosedPort() {
  int port = 0;
  const int fd = ListenOnLoopback(port);
  if (fd >= 0) close(fd);
  return port;
}

bool LoopbackHttpServer::WaitReadable(int fd) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
  while (poll(fds, 2, -1) < 0) {
  }
  return (fds[1].revents & POLLIN) == 0;
}

void LoopbackHttpServer::Run() {
  while (WaitReadable(listener_)) {
    const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    Handle(client);
    close(client);
  }
}

void LoopbackHttpServer::Handle(int client) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    if (!WaitReadable(client)) return;
    const ssize_t n = recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  Answer answer;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++requests_;
    lastRequest_ = request.substr(0, request.find("\r\n\r\n"));
    answer = answer_;
  }
  changed_.notify_all();

  if (answer.stall) {
    // Until the client closes its end (a read of nothing) or the server stops.
    for (;;) {
      if (!WaitReadable(client)) return;
      const ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n > 0) continue;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        ++stalledGone_;
      }
      changed_.notify_all();
      return;
    }
  }

  std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) + "\r\n";
  if (answer.withLength) head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
  if (!answer.location.empty()) head += "Location: " + answer.location + "\r\n";
  head += "Content-Type: text/plain\r\nConnection: close\r\n\r\n";
  SendAll(client, head);
  SendAll(client, answer.body);
  shutdown(client, SHUT_WR);
}

}  // namespace orvix::testing
