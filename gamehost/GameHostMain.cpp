// orvix-gamehost: the reference game in a browser-like window, for tests and
// demos of the program. It plays the part of the browser: a top-level window of
// the browser's class showing the game at an offset, answering clicks on the
// game's buttons and the zoom keys, and writing every click and game event to a
// log file, one line each (the format is in game/BrowserGameSession.h).
// Options: see HostUsage() in game/HostOptions.h; a bad command line writes one
// "error ..." line to the log and ends with exit code 2.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/BrowserGameSession.h"
#include "game/HostOptions.h"
#include "gamehost/HostWindow.h"

namespace {

std::vector<std::string> CommandLineArguments() {
  std::vector<std::string> args;
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!argv) return args;
  for (int i = 1; i < count; ++i) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
    std::string arg(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, arg.data(), size, nullptr, nullptr);
    args.push_back(arg);
  }
  LocalFree(argv);
  return args;
}

// The log file, flushed after every line so that a test can read it at any time.
class LogFile {
 public:
  explicit LogFile(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {}
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  ~LogFile() {
    if (file_) std::fclose(file_);
  }
  void Write(const std::string& line) {
    if (!file_) return;
    std::fprintf(file_, "%s\n", line.c_str());
    std::fflush(file_);
  }

 private:
  std::FILE* file_;
};

// A browser is per-monitor DPI aware: its window, its pictures and the clicks it
// gets are all in physical pixels, which is what --scale draws for. The call is
// looked up, as older systems lack it.
void BecomeDpiAware() {
  using SetContextFn = BOOL(WINAPI*)(HANDLE);
  const HANDLE kPerMonitorAwareV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
  const auto setContext = reinterpret_cast<SetContextFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "SetProcessDpiAwarenessContext")));
  if (setContext && setContext(kPerMonitorAwareV2)) return;
  SetProcessDPIAware();
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  orvix::refgame::HostOptions options;
  std::string error;
  const bool parsed = orvix::refgame::ParseHostOptions(CommandLineArguments(), options, error);
  if (options.logPath.empty()) {
    // Run from a source tree, a log beside it would end up committed.
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    options.logPath = std::string(temp) + "orvix-gamehost.log";
  }
  LogFile log(options.logPath);
  if (!parsed) {
    log.Write("error " + error);
    return 2;
  }
  BecomeDpiAware();
  orvix::refgame::BrowserGameSession session(options.game, options.zoom, [&log](const std::string& line) { log.Write(line); });
  session.SetScale(options.scale);
  session.Look().tabTitle = options.title;
  HWND window = orvix::gamehost::CreateHostWindow(instance, options, session);
  if (!window) {
    log.Write("error the window could not be created");
    return 1;
  }
  log.Write("start window=" + std::to_string(options.x) + "," + std::to_string(options.y) + "," +
            std::to_string(options.width) + "x" + std::to_string(options.height) + " zoom=" + std::to_string(session.Zoom()) +
            " seed=" + std::to_string(options.game.seed) + " scale=" + std::to_string(session.Scale()));
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  log.Write("exit");
  return 0;
}
