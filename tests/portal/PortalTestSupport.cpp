#include "tests/portal/PortalTestSupport.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace orvix::portaltest {

using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kPoll = std::chrono::milliseconds(5);
constexpr auto kStopDeadline = std::chrono::seconds(5);

// A connection to the unix socket at `path`; -1 when nothing listens there.
int ConnectTo(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

bool Accepts(const std::string& path) {
  const int fd = ConnectTo(path);
  if (fd < 0) return false;
  close(fd);
  return true;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, const std::string& what, std::chrono::milliseconds deadline) {
  const auto end = Clock::now() + deadline;
  for (;;) {
    if (condition()) return true;
    if (Clock::now() >= end) {
      ADD_FAILURE() << "waited " << deadline.count() << " ms for " << what;
      return false;
    }
    std::this_thread::sleep_for(kPoll);
  }
}

TemporaryFolder::TemporaryFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/orvix-portal-XXXXXX";
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                           const std::string& logPath) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // This process's environment with the extra variables, and without a
  // display: the daemons are to see nothing of a desktop.
  std::vector<std::string> variables;
  for (char** e = environ; *e; ++e) {
    const std::string variable = *e;
    const std::string name = variable.substr(0, variable.find('='));
    bool replaced = name == "DISPLAY" || name == "WAYLAND_DISPLAY";
    for (const std::string& extra : environment) replaced = replaced || extra.substr(0, extra.find('=')) == name;
    if (!replaced) variables.push_back(variable);
  }
  variables.insert(variables.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A process group of its own, away from the terminal's Ctrl+C.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data()) == 0) pid_ = pid;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() { Stop(); }

bool ChildProcess::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) pid_ = -1;
  return pid_ > 0;
}

void ChildProcess::Stop() {
  if (!Running()) return;
  kill(pid_, SIGTERM);
  const auto end = Clock::now() + kStopDeadline;
  while (Running() && Clock::now() < end) std::this_thread::sleep_for(kPoll);
  if (!Running()) return;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

PipeWireDaemon::PipeWireDaemon()
    : socket_(folder_.Path() + "/pipewire-0"),
      process_({"pipewire", "-c", ORVIX_PORTAL_TESTS_DIR "/pipewire-test.conf"},
               {"XDG_RUNTIME_DIR=" + folder_.Path(), "PIPEWIRE_RUNTIME_DIR=" + folder_.Path(),
                "DBUS_SESSION_BUS_ADDRESS=disabled:", "PIPEWIRE_DEBUG=2"},
               folder_.Path() + "/pipewire.log") {
  ready_ = WaitUntil([&] { return process_.Running() && Accepts(socket_); }, "the test's PipeWire daemon to listen");
}

int PipeWireDaemon::Connect() const { return ConnectTo(socket_); }

SessionBus::SessionBus()
    : socket_(folder_.Path() + "/bus"),
      address_("unix:path=" + socket_),
      process_({"dbus-daemon", "--config-file=" ORVIX_PORTAL_TESTS_DIR "/session-bus.conf", "--nofork", "--nopidfile",
                "--address=" + address_},
               {"XDG_RUNTIME_DIR=" + folder_.Path()}, folder_.Path() + "/dbus.log") {
  ready_ = WaitUntil([&] { return process_.Running() && Accepts(socket_); }, "the test's session bus to listen");
}

}  // namespace orvix::portaltest
