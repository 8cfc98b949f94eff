// What the portal desktop's tests share: waits with a deadline, a private
// folder, child processes ended by their pid, and the two daemons the tests
// start for themselves: a PipeWire daemon and a session bus, each in a private
// runtime folder so that nothing of the user's session is touched.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace orvix::portaltest {

constexpr auto kDeadline = std::chrono::seconds(10);

// Polls `condition` until it holds or the deadline passes; false, with a test
// failure naming `what`, when it never held.
bool WaitUntil(const std::function<bool()>& condition, const std::string& what,
               std::chrono::milliseconds deadline = kDeadline);

// A new empty folder under $TMPDIR, removed with everything in it.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// A program run with extra environment variables, its output to `logPath`;
// ended (SIGTERM, then SIGKILL after a deadline) with the object.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
               const std::string& logPath);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  pid_t Pid() const { return pid_; }
  bool Running();
  void Stop();

 private:
  pid_t pid_ = -1;
};

// A PipeWire daemon of the tests' own (tests/portal/pipewire-test.conf).
class PipeWireDaemon {
 public:
  PipeWireDaemon();  // waits until it takes connections; a test failure when it never does
  bool Ready() const { return ready_; }
  // A new connection to it: the descriptor a portal's OpenPipeWireRemote hands out; -1 on failure.
  int Connect() const;
  void Stop() { process_.Stop(); }

 private:
  TemporaryFolder folder_;
  std::string socket_;
  ChildProcess process_;
  bool ready_ = false;
};

// A session bus of the tests' own.
class SessionBus {
 public:
  SessionBus();  // waits until it takes connections
  bool Ready() const { return ready_; }
  const std::string& Address() const { return address_; }

 private:
  TemporaryFolder folder_;
  std::string socket_;
  std::string address_;
  ChildProcess process_;
  bool ready_ = false;
};

}  // namespace orvix::portaltest
