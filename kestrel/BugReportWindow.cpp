#include "kestrel/BugReportWindow.h"

#include <shellapi.h>

#include <memory>
#include <vector>

#include "kestrel/Kestrel.h"
#include "kestrel/report/BugReportText.h"
#include "settings/WebAddresses.h"

namespace orvix::kestrel {

namespace {

constexpr int kDescriptionId = 101;
constexpr int kSummaryId = 102;
constexpr int kPrepareId = 103;
constexpr int kCloseId = IDCANCEL;
constexpr int kWidth = 460;
constexpr int kHeight = 400;

struct WindowState {
  BugReportFacts facts;
  HFONT font = nullptr;  // the system's GUI font: shared, never deleted
};

// There is at most one report window; its state lives until it is destroyed.
std::unique_ptr<WindowState> g_state;
HWND g_window = nullptr;

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  if (length <= 0) return {};
  std::vector<char> text(static_cast<std::size_t>(length) + 1);
  const int copied = GetWindowTextA(window, text.data(), length + 1);
  return std::string(text.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

// The program's version from its own version resource, empty when it has none.
std::string ProgramVersion() {
  char path[MAX_PATH] = {};
  if (!GetModuleFileNameA(nullptr, path, MAX_PATH)) return {};
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
  if (size == 0) return {};
  std::vector<char> data(size);
  if (!GetFileVersionInfoA(path, 0, size, data.data())) return {};
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &length) || !info) return {};
  return std::to_string(HIWORD(info->dwFileVersionMS)) + "." + std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
         std::to_string(HIWORD(info->dwFileVersionLS)) + "." + std::to_string(LOWORD(info->dwFileVersionLS));
}

BugReportFacts CollectFacts(const std::string& sourceTag, HWND gameWindow) {
  BugReportFacts facts;
  facts.programVersion = ProgramVersion();
  facts.sourceTag = sourceTag;
  // The handle may be stale by now: the browser can have closed the game.
  if (gameWindow && IsWindow(gameWindow)) {
    facts.hasGameWindow = true;
    char className[256] = {};
    GetClassNameA(gameWindow, className, sizeof className);
    facts.gameWindowClass = className;
    facts.gameWindowTitle = WindowText(gameWindow);
    RECT rect{};
    if (GetWindowRect(gameWindow, &rect)) {
      facts.gameWindowWidth = rect.right - rect.left;
      facts.gameWindowHeight = rect.bottom - rect.top;
    }
  }
  return facts;
}

HWND AddChild(HWND parent, const char* className, const char* text, DWORD style, int x, int y, int w, int h, int id,
              HFONT font) {
  HWND child = CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  if (child) SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

void Build(HWND window, WindowState& state) {
  AddChild(window, "STATIC",
           "Please describe what went wrong: what you did, what you expected and what happened instead.",
           0, 12, 10, 420, 32, -1, state.font);
  HWND description = AddChild(window, "EDIT", "",
                              WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                              12, 44, 420, 130, kDescriptionId, state.font);
  AddChild(window, "STATIC", "The report also carries:", 0, 12, 182, 420, 18, -1, state.font);
  std::string summary = BugReportSummary(state.facts);
  AddChild(window, "EDIT", summary.c_str(), WS_BORDER | ES_MULTILINE | ES_READONLY | WS_VSCROLL, 12, 202, 420, 86,
           kSummaryId, state.font);
  AddChild(window, "STATIC",
           "\"Prepare e-mail\" opens a draft in your mail program. Nothing is sent until you send it there.", 0,
           12, 294, 420, 32, -1, state.font);
  AddChild(window, "BUTTON", "Prepare e-mail", WS_TABSTOP | BS_DEFPUSHBUTTON, 212, 330, 110, 26, kPrepareId,
           state.font);
  AddChild(window, "BUTTON", "Close", WS_TABSTOP, 332, 330, 100, 26, kCloseId, state.font);
  SetFocus(description);
}

void PrepareEmail(HWND window, const WindowState& state) {
  const std::string description = WindowText(GetDlgItem(window, kDescriptionId));
  const std::string link = MailtoLink(kSupportEmail, "Corvana Orvix bug report", BugReportBody(state.facts, description));
  // The link is "mailto:" with our own address; the user's text is all percent-encoded.
  ShellExecuteA(window, "open", link.c_str(), nullptr, nullptr, SW_SHOW);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowState* state = g_state.get();
  switch (message) {
    case WM_CREATE:
      g_window = window;
      if (state) Build(window, *state);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kPrepareId && state) PrepareEmail(window, *state);
      if (LOWORD(wParam) == kCloseId) DestroyWindow(window);
      return 0;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_NCDESTROY:
      g_state.reset();
      g_window = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterOnce(HINSTANCE module) {
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExA(module, kBugReportWindowClass, &existing)) return true;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = module;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kBugReportWindowClass;
  return RegisterClassExA(&windowClass) != 0;
}

}  // namespace

void ShowBugReportWindow(HINSTANCE module, const std::string& sourceTag, HWND gameWindow) {
  if (g_window) {
    ShowWindow(g_window, SW_RESTORE);
    SetForegroundWindow(g_window);
    return;
  }
  if (!RegisterOnce(module)) return;
  g_state = std::make_unique<WindowState>();
  g_state->facts = CollectFacts(sourceTag, gameWindow);
  g_state->font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  RECT frame{0, 0, kWidth, kHeight};
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  AdjustWindowRect(&frame, style, FALSE);
  HWND window = CreateWindowExA(WS_EX_APPWINDOW, kBugReportWindowClass, kBugReportWindowTitle, style, CW_USEDEFAULT,
                                CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                module, nullptr);
  if (!window) {
    g_state.reset();
    return;
  }
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
}

}  // namespace orvix::kestrel
