// The game host as a separate program: it shows the reference game in a window
// of the browser's class, logs the clicks it gets, and the program's locator and
// reader find and read it on the real (Wine) desktop.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/GameLayout.h"
#include "game/BrowserFrame.h"
#include "play/GameScreen.h"
#include "platform/win32/ResourceTemplates.h"
#include "platform/win32/Win32Desktop.h"

using namespace orvix;

namespace {

std::string HostPath() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir(path);
  dir = dir.substr(0, dir.find_last_of("\\/"));  // dist/tests
  return dir + "\\..\\orvix-gamehost.exe";
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The host started with extra options, closed again at the end of the test.
class GameHost {
 public:
  explicit GameHost(const std::string& options) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    title_ = "Corvana host test " + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count_);
    log_ = std::string(temp) + "orvix-gamehost-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(count_) + ".log";
    std::string command(1, '"');
    command += HostPath() + "\" --log \"" + log_ + "\" --title \"" + title_ + "\" " + options;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    started_ = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &process_);
    for (int i = 0; started_ && i < 150 && !window_; ++i) {
      window_ = FindWindowA("Chrome_WidgetWin_1", title_.c_str());
      if (!window_) Sleep(100);
    }
  }
  ~GameHost() {
    if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
    if (started_) {
      if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
      CloseHandle(process_.hThread);
      CloseHandle(process_.hProcess);
    }
    DeleteFileA(log_.c_str());
  }
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  HWND Window() const { return window_; }
  // Waits up to five seconds for the log to hold `text`.
  bool LogHas(const std::string& text) const {
    for (int i = 0; i < 50; ++i) {
      if (ReadAll(log_).find(text) != std::string::npos) return true;
      Sleep(100);
    }
    return false;
  }
  std::string Log() const { return ReadAll(log_); }

 private:
  static inline int count_ = 0;
  std::string title_;
  std::string log_;
  PROCESS_INFORMATION process_{};
  bool started_ = false;
  HWND window_ = nullptr;
};

void PostClick(HWND window, Point p) {
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

}  // namespace

TEST(GameHost, IsABrowserWindowThatLogsClicksAndGameEvents) {
  if (GetFileAttributesA(HostPath().c_str()) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "no " << HostPath();
  GameHost host("--x 20 --y 10 --width 1000 --height 650 --reel-ms 200 --spins 1");
  ASSERT_NE(host.Window(), nullptr) << host.Log();
  char cls[100] = {};
  GetClassNameA(host.Window(), cls, sizeof cls);
  EXPECT_STREQ(cls, "Chrome_WidgetWin_1");
  RECT r{};
  GetWindowRect(host.Window(), &r);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.right - r.left, 1000);

  const Point anchor = BrowserFrame::AnchorInWindow();
  const Point betOne = layout::Offset(layout::kBetOnePoint, anchor);
  PostClick(host.Window(), betOne);
  EXPECT_TRUE(host.LogHas("click x=" + std::to_string(betOne.x) + " y=" + std::to_string(betOne.y) + " button=1\nbet bet=2 tokens=100\n"))
      << host.Log();
  PostClick(host.Window(), {30, 300});
  EXPECT_TRUE(host.LogHas("click x=30 y=300 button=-1\n")) << host.Log();
  PostClick(host.Window(), layout::Offset(layout::kSpinPoint, anchor));
  EXPECT_TRUE(host.LogHas("spin bet=2 tokens=98\n")) << host.Log();
  EXPECT_TRUE(host.LogHas("gameover bet=2")) << host.Log();
}

TEST(GameHost, TheProgramsLocatorAndReaderReadIt) {
  if (GetFileAttributesA(HostPath().c_str()) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "no " << HostPath();
  GameHost host("--x 40 --y 30 --width 1024 --height 660 --tokens 345");
  ASSERT_NE(host.Window(), nullptr) << host.Log();
  SetForegroundWindow(host.Window());
  Sleep(500);
  win32::Win32Desktop desktop;
  win32::ResourceTemplates templates;
  GameScreen screen(desktop, templates);
  std::string state;
  for (int call = 0; call < 7 && state.size() != 5; ++call) state = screen.ReadState();
  EXPECT_EQ(state, "XXX1.");
  EXPECT_EQ(screen.gameWindow, reinterpret_cast<WindowId>(host.Window()));
  EXPECT_EQ(screen.anchorX, BrowserFrame::AnchorInWindow().x);
  EXPECT_EQ(screen.anchorY, BrowserFrame::AnchorInWindow().y);
  EXPECT_EQ(screen.ReadTokens(), 345);
}

TEST(GameHost, ZoomKeysReachItInFront) {
  if (GetFileAttributesA(HostPath().c_str()) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "no " << HostPath();
  GameHost host("--x 10 --y 10 --width 900 --height 620 --zoom 110");
  ASSERT_NE(host.Window(), nullptr) << host.Log();
  SetForegroundWindow(host.Window());
  Sleep(300);
  auto key = [](WORD vk, DWORD flags) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = flags;
    SendInput(1, &in, sizeof in);
  };
  for (WORD vk : {WORD{VK_OEM_PLUS}, WORD{'0'}}) {
    key(VK_CONTROL, 0);
    key(vk, 0);
    key(vk, KEYEVENTF_KEYUP);
    key(VK_CONTROL, KEYEVENTF_KEYUP);
  }
  EXPECT_TRUE(host.LogHas("zoom 125\nzoom 100\n")) << host.Log();
}
