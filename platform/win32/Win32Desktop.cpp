#include "platform/win32/Win32Desktop.h"

#include <climits>

#include "browser/ChromiumDefaultZoom.h"
#include "browser/FirefoxDefaultZoom.h"
#include "browser/FirefoxPreferences.h"
#include "platform/win32/ChromiumUserData.h"
#include "platform/win32/GdiHandles.h"
#include "platform/win32/GdiImage.h"
#include "platform/win32/MonitorDpi.h"
#include "platform/win32/ProcessCommandLine.h"
#include "platform/win32/ProcessHandle.h"
#include "platform/win32/ProfilePreferences.h"
#include "platform/win32/ProgramVersion.h"
#include "screen/image/CaptureImage.h"
#include "screen/image/CxImage.h"

namespace orvix::win32 {

namespace {

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<WindowId>*>(list)->push_back(ToWindowId(window));
  return TRUE;
}

// GetWindowTextA and GetClassNameA take an int size; larger buffers add nothing.
int BufferLength(std::size_t bufferSize) {
  return bufferSize > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(bufferSize);
}

}  // namespace

std::vector<WindowId> Win32Desktop::TopLevelWindows() {
  std::vector<WindowId> windows;
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::vector<WindowId> Win32Desktop::Descendants(WindowId window) {
  std::vector<WindowId> windows;
  if (window != 0) EnumChildWindows(ToHwnd(window), CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

bool Win32Desktop::IsWindow(WindowId window) { return window != 0 && ::IsWindow(ToHwnd(window)); }
bool Win32Desktop::IsVisible(WindowId window) { return window != 0 && IsWindowVisible(ToHwnd(window)); }
bool Win32Desktop::IsMinimized(WindowId window) { return window != 0 && IsIconic(ToHwnd(window)); }

std::string Win32Desktop::WindowTitle(WindowId window, std::size_t bufferSize) {
  if (bufferSize == 0) return {};
  std::string text(bufferSize, '\0');
  const int length = GetWindowTextA(ToHwnd(window), text.data(), BufferLength(bufferSize));
  text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return text;
}

std::string Win32Desktop::WindowClass(WindowId window, std::size_t bufferSize) {
  if (bufferSize == 0) return {};
  std::string text(bufferSize, '\0');
  const int length = GetClassNameA(ToHwnd(window), text.data(), BufferLength(bufferSize));
  text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return text;
}

bool Win32Desktop::GetWindowRect(WindowId window, WindowRect& rect) {
  RECT r;
  if (window == 0 || !::GetWindowRect(ToHwnd(window), &r)) return false;
  rect = WindowRect{r.left, r.top, r.right, r.bottom};
  return true;
}

WindowId Win32Desktop::Parent(WindowId window) { return window ? ToWindowId(GetParent(ToHwnd(window))) : 0; }
WindowId Win32Desktop::DesktopWindow() { return ToWindowId(GetDesktopWindow()); }
WindowId Win32Desktop::WindowFromPoint(Point screenPoint) {
  return ToWindowId(::WindowFromPoint(POINT{screenPoint.x, screenPoint.y}));
}
WindowId Win32Desktop::ForegroundWindow() { return ToWindowId(GetForegroundWindow()); }
int Win32Desktop::WindowDpi(WindowId window) { return MonitorDpiOfWindow(ToHwnd(window)); }

std::string Win32Desktop::WindowProgramVersion(WindowId window) { return ProgramVersionOfWindow(ToHwnd(window)); }

std::vector<std::string> Win32Desktop::WindowProcessArguments(WindowId window) {
  if (window == 0) return {};
  const ProcessHandle process = OpenProcessOfWindow(ToHwnd(window), PROCESS_QUERY_LIMITED_INFORMATION);
  if (!process) return {};
  return WindowsCommandLineArguments(CommandLineOfProcess(process.get()));
}

std::string Win32Desktop::WindowBrowserPreference(WindowId window, const std::string& name) {
  if (window == 0) return {};
  return ProfilePreferenceOfWindow(ToHwnd(window), name);
}

StoredDefaultZoom Win32Desktop::WindowBrowserDefaultZoom(WindowId window, BrowserEngine engine) {
  if (window == 0) return {};
  if (engine == BrowserEngine::Chromium) {
    const std::vector<std::string> arguments = WindowProcessArguments(window);
    return ChromiumDefaultZoom(ChromiumUserDataFolder(arguments, LocalApplicationDataFolder()), arguments);
  }
  const ProcessHandle process = OpenProcessOfWindow(ToHwnd(window), PROCESS_QUERY_LIMITED_INFORMATION);
  if (!process) return {};
  const std::filesystem::path profile = ProfileFolderOfProcess(process.get());
  return profile.empty() ? StoredDefaultZoom{} : FirefoxDefaultZoom(profile);
}

bool Win32Desktop::SetForegroundWindow(WindowId window) {
  return window != 0 && ::SetForegroundWindow(ToHwnd(window));
}

bool Win32Desktop::CaptureScreen(const PixelArea& area, CxImage& out) {
  HBITMAP raw = nullptr;
  const bool copied = CaptureScreenBitmap(GetDesktopWindow(), area.left, area.top, area.right, area.bottom, raw);
  Bitmap capture(raw);
  if (!CreateCaptureImage(area, out)) return false;
  if (!capture || !CopyBitmapPixels(capture.Get(), out)) return false;
  return copied;
}

bool Win32Desktop::SendMouseInput(const MouseInput& input) {
  constexpr std::uint32_t kButtonFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP | MOUSEEVENTF_RIGHTDOWN |
                                         MOUSEEVENTF_RIGHTUP | MOUSEEVENTF_MIDDLEDOWN | MOUSEEVENTF_MIDDLEUP;
  const bool absoluteMove = (input.flags & MOUSEEVENTF_MOVE) && (input.flags & MOUSEEVENTF_ABSOLUTE);
  INPUT record{};
  record.type = INPUT_MOUSE;
  record.mi.dx = input.dx;
  record.mi.dy = input.dy;
  record.mi.mouseData = input.mouseData;
  record.mi.dwFlags = input.flags;
  if (absoluteMove) {
    haveMove_ = true;
    lastMove_ = input;
  } else if (input.flags & MOUSEEVENTF_MOVE) {
    haveMove_ = false;  // a relative move: the point of our last move is no longer known
  } else if (haveMove_ && (input.flags & kButtonFlags) && !(input.flags & MOUSEEVENTF_MOVE)) {
    // A button event acts where the cursor is, and the cursor is where our last
    // move put it. Under Wine, though, another process can report an older
    // pointer position between our move and our button (the X server's echo of
    // an earlier move, delivered late on a busy machine), and the press would
    // land there. Carrying our move's position makes the press act at our point;
    // on Windows that is where the cursor already is.
    record.mi.dx = lastMove_.dx;
    record.mi.dy = lastMove_.dy;
    record.mi.dwFlags = input.flags | (lastMove_.flags & (MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK));
  }
  record.mi.time = input.time;
  record.mi.dwExtraInfo = input.extraInfo;
  return SendInput(1, &record, sizeof record) == 1;
}

bool Win32Desktop::SendKeyInput(const KeyInput& input) {
  INPUT record{};
  record.type = INPUT_KEYBOARD;
  record.ki.wVk = input.virtualKey;
  record.ki.wScan = input.scanCode;
  record.ki.dwFlags = input.flags;
  record.ki.time = input.time;
  record.ki.dwExtraInfo = input.extraInfo;
  return SendInput(1, &record, sizeof record) == 1;
}

Point Win32Desktop::CursorPos() {
  POINT p{0, 0};
  if (!GetCursorPos(&p)) return Point{};
  return Point{p.x, p.y};
}

void Win32Desktop::SetCursorPos(Point screenPoint) { ::SetCursorPos(screenPoint.x, screenPoint.y); }

bool Win32Desktop::IsKeyDown(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

int Win32Desktop::GetSystemMetric(Metric metric) {
  switch (metric) {
    case Metric::ScreenWidth: return GetSystemMetrics(SM_CXSCREEN);
    case Metric::ScreenHeight: return GetSystemMetrics(SM_CYSCREEN);
    case Metric::SwapButton: return GetSystemMetrics(SM_SWAPBUTTON);
    case Metric::VirtualLeft: return GetSystemMetrics(SM_XVIRTUALSCREEN);
    case Metric::VirtualTop: return GetSystemMetrics(SM_YVIRTUALSCREEN);
    case Metric::VirtualWidth: return GetSystemMetrics(SM_CXVIRTUALSCREEN);
    case Metric::VirtualHeight: return GetSystemMetrics(SM_CYVIRTUALSCREEN);
  }
  return 0;
}

std::uint32_t Win32Desktop::TickCount() { return GetTickCount(); }
void Win32Desktop::Sleep(std::uint32_t ms) { ::Sleep(ms); }

void Win32Desktop::PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // WM_QUIT belongs to the thread's own message loop: put it back and stop, so
    // a pause in the middle of a click sequence cannot swallow the end of the program.
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace orvix::win32
