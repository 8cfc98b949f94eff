// The profile folder of a running Firefox, as /proc shows it: the command
// line's -profile first, else the lock (.parentlock) it holds open in its
// profile; of several locks, the first whose folder holds prefs.js or
// user.js, else the first.
#include "platform/procfs/ProfilePreferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "tests/support/ScratchDirectory.h"

namespace fs = std::filesystem;
using orvix::testing::ScratchDirectory;
using orvix::testing::WriteBytes;

namespace {

// `sh -c script sh args...` in a process group of its own, killed with it at
// the end: a process whose command line and open files the test chose.
class ShellProcess {
 public:
  ShellProcess(const std::string& script, const std::vector<std::string>& args) {
    std::vector<std::string> all{"/bin/sh", "-c", script, "sh"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      setpgid(0, 0);
      execv(argv[0], argv.data());
      _exit(127);
    }
    if (pid_ > 0) setpgid(pid_, pid_);
  }
  ~ShellProcess() {
    if (pid_ > 0) {
      kill(-pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  ShellProcess(const ShellProcess&) = delete;
  ShellProcess& operator=(const ShellProcess&) = delete;
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// Waits, up to 10 s, until the process has `fd` open on `target`.
bool WaitForOpen(pid_t pid, int fd, const fs::path& target) {
  const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    std::error_code error;
    if (fs::read_symlink(link, error) == target) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// A shell that holds each lock open, the first as its fd 3, the next as 4, ...
std::string HoldingOpen(const std::vector<fs::path>& locks) {
  std::string script = "exec";
  for (std::size_t i = 0; i < locks.size(); ++i) {
    script += ' ';
    script += std::to_string(3 + i);
    script += ">'";
    script += locks[i].string();
    script += '\'';
  }
  script += "; sleep 60; exit 0";
  return script;
}

TEST(ProfilePreferences, ProfileFolderOfAProcessFromItsCommandLineElseItsLocks) {
  const std::string prefs = "user_pref(\"toolkit.zoomManager.zoomValues\", \".5,1\");\n";
  struct Folder {
    const char* name;
    bool prefsJs, userJs;
  };
  struct Case {
    const char* label;
    std::vector<Folder> locked;  // in the order of their fds
    const char* named;           // the folder after --profile, or null
    const char* expected;
  } cases[] = {
      {"one lock", {{"a", true, false}}, nullptr, "a"},
      {"one lock, no preferences yet", {{"a", false, false}}, nullptr, "a"},
      {"the lock whose folder holds prefs.js", {{"a", false, false}, {"b", true, false}}, nullptr, "b"},
      {"the lock whose folder holds user.js", {{"a", false, false}, {"b", false, true}}, nullptr, "b"},
      {"the first of two that hold preferences", {{"a", false, true}, {"b", true, false}}, nullptr, "a"},
      {"the first when none holds preferences", {{"a", false, false}, {"b", false, false}}, nullptr, "a"},
      // Firefox uses the profile it is told, whatever else it holds open.
      {"the command line over a lock", {{"a", true, false}}, "c", "c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchDirectory folders;
    std::vector<fs::path> locks;
    for (const Folder& f : c.locked) {
      const fs::path folder = folders.Path() / f.name;
      fs::create_directories(folder);
      if (f.prefsJs) WriteBytes((folder / "prefs.js").string(), prefs);
      if (f.userJs) WriteBytes((folder / "user.js").string(), prefs);
      locks.push_back(folder / ".parentlock");
    }
    std::vector<std::string> args;
    if (c.named) {
      fs::create_directories(folders.Path() / c.named);
      args = {"--profile", (folders.Path() / c.named).string()};
    }
    ShellProcess firefox(HoldingOpen(locks), args);
    ASSERT_GT(firefox.Pid(), 0);
    for (std::size_t i = 0; i < locks.size(); ++i)
      ASSERT_TRUE(WaitForOpen(firefox.Pid(), static_cast<int>(3 + i), locks[i])) << locks[i];
    EXPECT_EQ(orvix::procfs::ProfileFolderOfProcess(firefox.Pid()), (folders.Path() / c.expected).string());
  }
}

}  // namespace
