// Starting the distribution's other programs from the Windows tests: paths
// relative to this test program (dist-tests/ beside dist/), the game host as a
// process with its own window and log, and a console program's output.
#pragma once
#include <windows.h>

#include <string>

namespace orvix::testing {

// dist\ as seen from this test program, with a trailing backslash.
std::string DistDirectory();
bool FileExists(const std::string& path);
std::string ReadWholeFile(const std::string& path);

// Runs a console program and collects what it writes to its standard output;
// false when it cannot be started or does not end within `timeoutMs`.
bool RunAndCapture(const std::string& commandLine, std::string& output, DWORD timeoutMs);
// The same, collecting its error output apart in `errors`; `directory` (when not
// empty) is the program's current directory.
bool RunAndCapture(const std::string& commandLine, std::string& output, std::string& errors, DWORD timeoutMs,
                   const std::string& directory = "");

// orvix-gamehost.exe with a unique title and log, closed again when destroyed.
class GameHostProcess {
 public:
  explicit GameHostProcess(const std::string& options);
  ~GameHostProcess();
  GameHostProcess(const GameHostProcess&) = delete;
  GameHostProcess& operator=(const GameHostProcess&) = delete;

  HWND Window() const { return window_; }
  const std::string& Title() const { return title_; }
  std::string Log() const { return ReadWholeFile(log_); }
  // Waits (with the tests' deadline) for the log to hold `text`.
  bool WaitForLog(const std::string& text) const;
  // A click posted to the window at a window point (the host maps client to window points itself).
  void PostClick(int x, int y) const;

 private:
  std::string title_;
  std::string log_;
  PROCESS_INFORMATION process_{};
  bool started_ = false;
  HWND window_ = nullptr;
};

}  // namespace orvix::testing
