// The Firefox profile behind a window of another process: the folder its
// command line names, else the default one of profiles.ini in %APPDATA%;
// the preference from user.js, else prefs.js.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win32/ProcessCommandLine.h"
#include "platform/win32/Win32Desktop.h"
#include "platform/win32/WideText.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/win32/WaitFor.h"

using namespace orvix;
using namespace orvix::testing;
using orvix::win32::ToWindowId;
using orvix::win32::Win32Desktop;
namespace fs = std::filesystem;

namespace {

const char kZoomValues[] = "toolkit.zoomManager.zoomValues";

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string ZoomPref(const std::string& value) {
  return "user_pref(\"toolkit.zoomManager.zoomValues\", \"" + value + "\");\n";
}

// This process's %APPDATA% for one test, the one before restored afterwards.
class ScopedAppData {
 public:
  explicit ScopedAppData(const fs::path& folder) {
    std::vector<wchar_t> value(32768);
    const DWORD length = GetEnvironmentVariableW(L"APPDATA", value.data(), static_cast<DWORD>(value.size()));
    had_ = length > 0 && length < value.size();
    if (had_) saved_.assign(value.data(), length);
    SetEnvironmentVariableW(L"APPDATA", folder.c_str());
  }
  ~ScopedAppData() { SetEnvironmentVariableW(L"APPDATA", had_ ? saved_.c_str() : nullptr); }
  ScopedAppData(const ScopedAppData&) = delete;
  ScopedAppData& operator=(const ScopedAppData&) = delete;

 private:
  bool had_ = false;
  std::wstring saved_;
};

// orvix-test-window.exe (beside this test program) started with a unique
// title and `options` after it, as a browser is started with its options;
// closed again when this goes.
class WindowProcess {
 public:
  explicit WindowProcess(const std::wstring& options) {
    static int count = 0;
    title_ = "Firefox profile test " + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count);
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const fs::path program = fs::path(self).parent_path() / L"orvix-test-window.exe";
    commandLine_ = L"\"" + program.native() + L"\" --title \"" + win32::WideFromUtf8(title_) + L"\" " + options;
    std::wstring command = commandLine_;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    started_ = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &process_);
  }
  ~WindowProcess() { Close(); }
  WindowProcess(const WindowProcess&) = delete;
  WindowProcess& operator=(const WindowProcess&) = delete;

  ::testing::AssertionResult WaitForItsWindow() {
    if (!started_) return ::testing::AssertionFailure() << "orvix-test-window.exe did not start: " << GetLastError();
    return WaitForWindow(nullptr, title_.c_str(), &window_);
  }
  HWND Window() const { return window_; }
  HANDLE Process() const { return process_.hProcess; }
  std::string CommandLine() const { return win32::Utf8FromWide(commandLine_); }

  // Closes the window and waits for the process to end (ending it when it will not).
  bool Close() {
    if (!started_) return true;
    started_ = false;
    if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
    const bool ended = WaitForSingleObject(process_.hProcess, kWaitMs) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    return ended;
  }

 private:
  std::string title_;
  std::wstring commandLine_;
  PROCESS_INFORMATION process_{};
  bool started_ = false;
  HWND window_ = nullptr;
};

// Whether this system tells another process's command line at all: Windows
// since 8.1 does; Wine 8 answers STATUS_INVALID_INFO_CLASS.
bool SystemTellsCommandLines() {
  using QueryFn = LONG(NTAPI*)(HANDLE, ULONG, PVOID, ULONG, PULONG);
  const auto query = reinterpret_cast<QueryFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  std::vector<ULONG_PTR> buffer(8192);
  ULONG returned = 0;
  return query && query(GetCurrentProcess(), 60, buffer.data(), static_cast<ULONG>(buffer.size() * sizeof(ULONG_PTR)),
                        &returned) >= 0;
}

// A user's Firefox folder under a scratch %APPDATA%: two profiles, the
// install's default one other than the one marked Default=1; and a profile
// of its own elsewhere, for -profile and for an absolute Path=.
struct FirefoxFolders {
  FirefoxFolders() {
    WriteText(iniFolder / L"profiles.ini",
              "[Profile1]\r\nName=other\r\nIsRelative=1\r\nPath=Profiles/other.default\r\nDefault=1\r\n\r\n"
              "[Profile0]\r\nName=default-release\r\nIsRelative=1\r\nPath=Profiles/main.default-release\r\n\r\n"
              "[General]\r\nStartWithLastProfile=1\r\nVersion=2\r\n\r\n"
              "[Install308046B0AF4A39CB]\r\nDefault=Profiles/main.default-release\r\nLocked=1\r\n");
    WriteText(iniFolder / L"Profiles" / L"main.default-release" / L"prefs.js", ZoomPref(".2,1"));
    WriteText(iniFolder / L"Profiles" / L"main.default-release" / L"user.js", ZoomPref(".3,.5,.67,.8,.9,1"));
    WriteText(iniFolder / L"Profiles" / L"other.default" / L"prefs.js", ZoomPref(".9,1"));
    WriteText(named / L"prefs.js", ZoomPref(".8,1"));
    WriteText(named / L"user.js", ZoomPref(".5,1"));
  }
  ScratchDirectory scratch;
  fs::path appData = scratch.Path() / L"Roaming";
  fs::path iniFolder = appData / L"Mozilla" / L"Firefox";
  fs::path named = scratch.Path() / L"named profile \u00e9";  // blanks and a letter beyond ASCII
};

}  // namespace

// The default profile is looked up under the %APPDATA% of this process, not
// of the window's: a desktop user's Firefox runs as the same user, with the
// same folder. So the test points its own %APPDATA% at a scratch folder.
TEST(FirefoxProfile, TheProfileNamedOnTheCommandLineElseTheDefaultOfProfilesIni) {
  FirefoxFolders folders;
  ScopedAppData appData(folders.appData);
  Win32Desktop desktop;

  WindowProcess named(L"-no-remote -profile \"" + folders.named.native() + L"\" -url about:blank");
  ASSERT_TRUE(named.WaitForItsWindow());
  if (SystemTellsCommandLines()) {
    EXPECT_EQ(win32::CommandLineOfProcess(named.Process()), named.CommandLine());
    EXPECT_EQ(desktop.WindowBrowserPreference(ToWindowId(named.Window()), kZoomValues), ".5,1");
  } else {
    // Unknown command line: the default profile, as for a Firefox started without one.
    EXPECT_EQ(win32::CommandLineOfProcess(named.Process()), "");
    EXPECT_EQ(desktop.WindowBrowserPreference(ToWindowId(named.Window()), kZoomValues), ".3,.5,.67,.8,.9,1");
  }

  // A profile chosen by name (-P), looked up in profiles.ini.
  WindowProcess byName(L"-no-remote -P other -url about:blank");
  ASSERT_TRUE(byName.WaitForItsWindow());
  EXPECT_EQ(desktop.WindowBrowserPreference(ToWindowId(byName.Window()), kZoomValues),
            SystemTellsCommandLines() ? ".9,1" : ".3,.5,.67,.8,.9,1");

  WindowProcess plain(L"-url about:blank");
  ASSERT_TRUE(plain.WaitForItsWindow());
  const WindowId window = ToWindowId(plain.Window());
  // The install's default, its user.js over its prefs.js; then prefs.js alone.
  EXPECT_EQ(desktop.WindowBrowserPreference(window, kZoomValues), ".3,.5,.67,.8,.9,1");
  fs::remove(folders.iniFolder / L"Profiles" / L"main.default-release" / L"user.js");
  EXPECT_EQ(desktop.WindowBrowserPreference(window, kZoomValues), ".2,1");
  EXPECT_EQ(desktop.WindowBrowserPreference(window, "no.such.pref"), "");

  // A byte-order mark before the first section, as Notepad writes one.
  WriteText(folders.iniFolder / L"profiles.ini",
            "\xEF\xBB\xBF[Profile0]\r\nName=default-release\r\nIsRelative=1\r\nPath=Profiles/main.default-release\r\n"
            "Default=1\r\n[Profile1]\r\nName=other\r\nIsRelative=1\r\nPath=Profiles/other.default\r\n");
  EXPECT_EQ(desktop.WindowBrowserPreference(window, kZoomValues), ".2,1");

  // An absolute Path= (profiles.ini is UTF-8), the only profile.
  WriteText(folders.iniFolder / L"profiles.ini",
            "[Profile0]\r\nName=work\r\nIsRelative=0\r\nPath=" + win32::Utf8FromWide(folders.named.native()) + "\r\n");
  EXPECT_EQ(desktop.WindowBrowserPreference(window, kZoomValues), ".5,1");

  // No profiles.ini, or garbage in it: nothing.
  static const char kGarbage[] = "[Profile0\r\nPath=\x01\xff\r\n=\r\n\0Default=1";
  WriteText(folders.iniFolder / L"profiles.ini", std::string(kGarbage, sizeof kGarbage - 1));
  EXPECT_EQ(desktop.WindowBrowserPreference(window, kZoomValues), "");
  fs::remove(folders.iniFolder / L"profiles.ini");
  EXPECT_EQ(desktop.WindowBrowserPreference(window, kZoomValues), "");
}

TEST(FirefoxProfile, NoWindowOrAProcessThatIsGoneTellsNothing) {
  FirefoxFolders folders;
  ScopedAppData appData(folders.appData);
  Win32Desktop desktop;
  WindowProcess process(L"-url about:blank");
  ASSERT_TRUE(process.WaitForItsWindow());
  const WindowId window = ToWindowId(process.Window());
  ASSERT_EQ(desktop.WindowBrowserPreference(window, kZoomValues), ".3,.5,.67,.8,.9,1");
  ASSERT_TRUE(process.Close()) << "waited for orvix-test-window.exe to end";
  EXPECT_EQ(desktop.WindowBrowserPreference(window, kZoomValues), "");
  EXPECT_EQ(desktop.WindowBrowserPreference(0, kZoomValues), "");
}
