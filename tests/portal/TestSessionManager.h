// The part of a PipeWire session manager (WirePlumber) that a screen cast
// needs, for the tests' PipeWire daemon: every video input stream that
// appears is linked to the source node, port to port, as soon as both ports
// exist.
#pragma once
#include <cstdint>
#include <memory>

namespace orvix::portaltest {

class TestSessionManager {
 public:
  // Watches the daemon through `fd` (taken over); links to `sourceNode`.
  TestSessionManager(int fd, std::uint32_t sourceNode);
  ~TestSessionManager();
  TestSessionManager(const TestSessionManager&) = delete;
  TestSessionManager& operator=(const TestSessionManager&) = delete;
  bool Failed() const { return failed_; }
  int LinksMade() const;

 private:
  struct Watch;
  friend struct ManagerCallbacks;
  std::unique_ptr<Watch> watch_;
  bool failed_ = true;
};

}  // namespace orvix::portaltest
