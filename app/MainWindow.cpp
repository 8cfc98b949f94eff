#include "app/MainWindow.h"

#include <cstdio>

#include "play/ButtonIndex.h"

namespace orvix {

namespace {

constexpr char kWindowClass[] = "OrvixMainWindow";
constexpr char kWindowTitle[] = "Corvana Orvix";
constexpr UINT_PTR kSearchTimer = 104;
constexpr UINT kSearchPeriodMs = 500;
constexpr int kWidth = 420;
constexpr int kHeight = 110;

const char* ButtonName(int button) {
  switch (button) {
    case kButtonSpin: return "Spin";
    case kButtonBetOne: return "Bet One";
    case kButtonBetMax: return "Bet Max";
    case kButtonPlayAgain: return "Play Again";
    default: return "-";
  }
}

}  // namespace

MainWindow::MainWindow() : screen_(desktop_, templates_) {}

bool MainWindow::Create(HINSTANCE instance, int showCommand) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  if (!RegisterClassA(&windowClass)) return false;

  // Bottom-left of the work area, where it is least likely to cover the game.
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  window_ = CreateWindowExA(0, kWindowClass, kWindowTitle, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                            work.left + 16, work.bottom - kHeight - 16, kWidth, kHeight, nullptr, nullptr, instance,
                            this);
  if (!window_) return false;
  ShowWindow(window_, showCommand);
  UpdateWindow(window_);
  return true;
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  return self ? self->Handle(message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      screen_.SetOwnMainWindow(reinterpret_cast<WindowId>(window_));
      SetTimer(window_, kSearchTimer, kSearchPeriodMs, nullptr);
      return 0;
    case WM_TIMER:
      if (wParam == kSearchTimer) {
        // One-shot: stopped first, started again once the step is done.
        KillTimer(window_, kSearchTimer);
        SearchStep();
        SetTimer(window_, kSearchTimer, kSearchPeriodMs, nullptr);
      }
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      KillTimer(window_, kSearchTimer);
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window_, message, wParam, lParam);
}

void MainWindow::SearchStep() {
  const std::string state = screen_.ReadState();
  if (!screen_.IsLocated()) {
    status_ = screen_.HasGameWindow() ? "Searching for game area" : "Game Not Found";
    reading_.clear();
  } else {
    // The numbers are read from the snapshot that ReadState has just taken.
    const int bet = screen_.ReadBet();
    const int win = screen_.ReadWin();
    const int tokens = screen_.ReadTokens();
    const std::optional<PressList> presses = engine_.Decide(state);
    const char* next = presses && !presses->empty() ? ButtonName(presses->front()) : "wait";
    char text[160];
    std::snprintf(text, sizeof text, "State %s   Bet %d   Win %d   Tokens %d   Next: %s", state.substr(0, 5).c_str(), bet,
                  win, tokens, next);
    status_ = "Game found";
    reading_ = text;
  }
  InvalidateRect(window_, nullptr, TRUE);
}

void MainWindow::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  RECT client;
  GetClientRect(window_, &client);
  SetBkMode(dc, TRANSPARENT);
  RECT line = client;
  line.left += 8;
  line.top += 8;
  DrawTextA(dc, status_.c_str(), -1, &line, DT_SINGLELINE | DT_LEFT | DT_NOPREFIX);
  line.top += 24;
  DrawTextA(dc, reading_.c_str(), -1, &line, DT_SINGLELINE | DT_LEFT | DT_NOPREFIX);
  EndPaint(window_, &paint);
}

}  // namespace orvix
