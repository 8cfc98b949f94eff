#include "tests/support/win32/WaitFor.h"

#include "tests/support/win32/ProgramRunner.h"

namespace orvix::testing {

namespace {
// Lets this thread's own windows answer while the test waits.
void PumpOwnMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

std::string Describe(HWND window) {
  if (!window) return "no window";
  char title[256] = {}, cls[256] = {};
  GetWindowTextA(window, title, sizeof title);
  GetClassNameA(window, cls, sizeof cls);
  return std::string("\"") + title + "\" of class " + cls;
}
}  // namespace

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (condition()) return true;
    if (GetTickCount() - start >= timeoutMs) return condition();
    PumpOwnMessages();
    Sleep(20);
  }
}

::testing::AssertionResult WaitForForeground(HWND window, DWORD timeoutMs) {
  if (WaitUntil([&] { return GetForegroundWindow() == window; }, timeoutMs))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "waited " << timeoutMs << " ms for " << Describe(window)
                                       << " to be the foreground window; it is " << Describe(GetForegroundWindow());
}

::testing::AssertionResult BringToFront(HWND window, DWORD timeoutMs) {
  DWORD lastAsk = 0;
  const bool inFront = WaitUntil(
      [&] {
        if (GetForegroundWindow() == window) return true;
        // Under Wine the change reaches the system a little after the call
        // returns; ask again now and then in case another window took it back.
        if (lastAsk == 0 || GetTickCount() - lastAsk > 1000) {
          SetForegroundWindow(window);
          lastAsk = GetTickCount();
        }
        return false;
      },
      timeoutMs);
  if (inFront) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "waited " << timeoutMs << " ms to bring " << Describe(window)
                                       << " to the front; in front is " << Describe(GetForegroundWindow());
}

::testing::AssertionResult WaitForWindow(const char* className, const char* title, HWND* found, DWORD timeoutMs) {
  HWND window = nullptr;
  const bool seen = WaitUntil(
      [&] {
        window = FindWindowA(className, title);
        return window != nullptr && IsWindowVisible(window);
      },
      timeoutMs);
  if (found) *found = seen ? window : nullptr;
  if (seen) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "waited " << timeoutMs << " ms for a visible window of class "
                                       << (className ? className : "(any)") << " titled "
                                       << (title ? title : "(any)");
}

::testing::AssertionResult WaitForNoWindow(const char* className, const char* title, DWORD timeoutMs) {
  if (WaitUntil([&] { return FindWindowA(className, title) == nullptr; }, timeoutMs))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "waited " << timeoutMs << " ms for the window of class "
                                       << (className ? className : "(any)") << " titled "
                                       << (title ? title : "(any)") << " to go";
}

::testing::AssertionResult WaitForFileText(const std::string& path, const std::string& text, DWORD timeoutMs) {
  if (WaitUntil([&] { return ReadWholeFile(path).find(text) != std::string::npos; }, timeoutMs))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "waited " << timeoutMs << " ms for \"" << text << "\" in " << path
                                       << "; it holds:\n"
                                       << ReadWholeFile(path);
}

}  // namespace orvix::testing
