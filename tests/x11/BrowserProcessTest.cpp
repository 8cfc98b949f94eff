// What the process behind a window tells of itself: the version beside its
// executable, the preferences of the Firefox profile it runs on, and both
// through the window's _NET_WM_PID.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/procfs/ProfilePreferences.h"
#include "platform/procfs/ProgramVersion.h"

// Xlib last: its macros (None, Bool, ...) would clash with names in the headers above.
#include <X11/Xatom.h>
#include "tests/x11/X11TestSupport.h"

using namespace orvix;
using namespace orvix::x11test;
namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// A copy of /bin/sh in a folder of its own, run as `sh -c script args...`
// (with the process group it starts) killed at the end: a process whose executable and command line the test chose.
class ScratchProcess {
 public:
  ScratchProcess(const fs::path& folder, const std::string& script, std::vector<std::string> args) {
    const fs::path shell = folder / "browser";
    if (!fs::exists(shell)) {  // several processes may run one copy
      fs::copy_file("/bin/sh", shell);
      fs::permissions(shell, fs::perms::owner_all);
    }
    pid_ = fork();
    if (pid_ == 0) {
      setpgid(0, 0);  // its own group, so that the sleep it starts ends with it
      std::vector<std::string> all{shell.string(), "-c", script, "browser"};
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (std::string& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(shell.c_str(), argv.data());
      _exit(127);
    }
    if (pid_ > 0) setpgid(pid_, pid_);
  }
  ~ScratchProcess() {
    if (pid_ > 0) {
      kill(-pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

struct ScratchFolder {
  ScratchFolder() {
    char name[] = "/tmp/orvix-browser-process-XXXXXX";
    path = mkdtemp(name);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

// Waits until the process has opened what its script opens as its fd 3
// (`target`): a fd 3 it inherited from the test does not count.
bool WaitForFd3(pid_t pid, const std::string& target = "/dev/null") {
  const std::string link = "/proc/" + std::to_string(pid) + "/fd/3";
  for (int i = 0; i < 400; ++i) {
    std::error_code error;
    if (fs::read_symlink(link, error) == target) return true;
    usleep(5000);
  }
  return false;
}

}  // namespace

TEST(BrowserProcess, VersionAndProfileOfARunningProcess) {
  ScratchFolder scratch;
  const fs::path program = scratch.path / "program", profile = scratch.path / "profile";
  fs::create_directories(program);
  fs::create_directories(profile);
  WriteFile(program / "application.ini", "[App]\nName=Firefox\nVersion=153.9.0\n");
  WriteFile(profile / "prefs.js", "user_pref(\"toolkit.zoomManager.zoomValues\", \".2,1\");\n");
  WriteFile(profile / "user.js", "user_pref(\"toolkit.zoomManager.zoomValues\", \".3,.5,.67,.8,.9,1\");\n");

  // The profile named on the command line; user.js over prefs.js.
  ScratchProcess named(program, "exec 3</dev/null; sleep 60", {"--profile", profile.string()});
  ASSERT_TRUE(WaitForFd3(named.Pid()));
  EXPECT_EQ(procfs::ProgramVersionOfProcess(named.Pid()), "153.9.0");
  EXPECT_EQ(procfs::ProfileFolderOfProcess(named.Pid()), profile.string());
  EXPECT_EQ(procfs::ProfilePreferenceOfProcess(named.Pid(), "toolkit.zoomManager.zoomValues"), ".3,.5,.67,.8,.9,1");

  // A relative profile folder is the browser's, from the folder it started in.
  ScratchProcess relative(program, "cd '" + scratch.path.string() + "' && exec 3</dev/null; sleep 60",
                          {"--profile", "profile"});
  ASSERT_TRUE(WaitForFd3(relative.Pid()));
  EXPECT_EQ(procfs::ProfileFolderOfProcess(relative.Pid()), (scratch.path / "profile").string());

  // A user.js that is a FIFO is not a file to read, and is never waited on: prefs.js counts.
  fs::remove(profile / "user.js");
  ASSERT_EQ(mkfifo((profile / "user.js").c_str(), 0600), 0);
  EXPECT_EQ(procfs::ProfilePreferenceOfProcess(named.Pid(), "toolkit.zoomManager.zoomValues"), ".2,1");

  // The profile by the lock the process holds open in it; prefs.js alone.
  fs::remove(profile / "user.js");
  const std::string lock = (profile / ".parentlock").string();
  ScratchProcess locked(program, "exec 3>'" + lock + "'; sleep 60", {});
  ASSERT_TRUE(WaitForFd3(locked.Pid(), lock));
  EXPECT_EQ(procfs::ProfileFolderOfProcess(locked.Pid()), profile.string());
  EXPECT_EQ(procfs::ProfilePreferenceOfProcess(locked.Pid(), "toolkit.zoomManager.zoomValues"), ".2,1");
  EXPECT_EQ(procfs::ProfilePreferenceOfProcess(locked.Pid(), "no.such.pref"), "");

  // Nothing to read: no ini beside the executable, no profile, no process.
  fs::remove(program / "application.ini");
  EXPECT_EQ(procfs::ProgramVersionOfProcess(named.Pid()), "");
  ScratchProcess plain(program, "exec 3</dev/null; sleep 60", {});
  ASSERT_TRUE(WaitForFd3(plain.Pid()));
  EXPECT_EQ(procfs::ProfileFolderOfProcess(plain.Pid()), "");
  EXPECT_EQ(procfs::ProfilePreferenceOfProcess(plain.Pid(), "toolkit.zoomManager.zoomValues"), "");
  EXPECT_EQ(procfs::ProgramVersionOfProcess(0), "");
  EXPECT_EQ(procfs::ProgramVersionOfProcess(-5), "");
  EXPECT_EQ(procfs::ProfilePreferenceOfProcess(0, "x"), "");
}

TEST(BrowserProcess, TheDesktopReadsThemThroughTheWindowsPid) {
  ScratchFolder scratch;
  const fs::path program = scratch.path / "program";
  fs::create_directories(program);
  WriteFile(program / "platform.ini", "[Build]\nMilestone=128.5.0\n");
  ScratchProcess process(program, "exec 3</dev/null; sleep 60", {"--profile", scratch.path.string()});
  ASSERT_TRUE(WaitForFd3(process.Pid()));
  WriteFile(scratch.path / "prefs.js", "user_pref(\"toolkit.zoomManager.zoomValues\", \".5,1\");\n");

  TestDisplay display;
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  TestWindow window(display, WindowOptions{});
  EXPECT_EQ(desktop->WindowProgramVersion(window.AsWindowId()), "");  // no _NET_WM_PID yet
  const unsigned long pid = static_cast<unsigned long>(process.Pid());
  XChangeProperty(display.Get(), window.Id(), display.AtomNamed("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  XSync(display.Get(), False);
  EXPECT_EQ(desktop->WindowProgramVersion(window.AsWindowId()), "128.5.0");
  EXPECT_EQ(desktop->WindowBrowserPreference(window.AsWindowId(), "toolkit.zoomManager.zoomValues"), ".5,1");
  // The machine the window names: this one's name counts as here, another's
  // pid is a process elsewhere, not one to read here.
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  for (const auto& [machine, here] : {std::pair<std::string, bool>{host, true}, {"elsewhere.example", false}}) {
    XChangeProperty(display.Get(), window.Id(), XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(machine.data()), static_cast<int>(machine.size()));
    XSync(display.Get(), False);
    EXPECT_EQ(desktop->WindowProgramVersion(window.AsWindowId()), here ? "128.5.0" : "") << machine;
    EXPECT_EQ(desktop->WindowBrowserPreference(window.AsWindowId(), "toolkit.zoomManager.zoomValues"),
              here ? ".5,1" : "")
        << machine;
  }
  // A window that is gone tells nothing.
  const WindowId gone = window.AsWindowId();
  window.Destroy();
  XSync(display.Get(), False);
  EXPECT_EQ(desktop->WindowProgramVersion(gone), "");
  EXPECT_EQ(desktop->WindowBrowserPreference(gone, "toolkit.zoomManager.zoomValues"), "");
}
