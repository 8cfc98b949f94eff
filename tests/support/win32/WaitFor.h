// Waiting in the Windows tests. Every wait polls for the condition it needs,
// pumping this thread's messages, and gives up at a deadline with a message
// that says what it waited for. Nothing here sleeps for a fixed time and then
// hopes.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orvix::testing {

// Deadlines are generous: a loaded machine slows Wine down many times over,
// and a wait that succeeds returns as soon as its condition holds.
constexpr DWORD kWaitMs = 20000;

// Polls `condition` until it holds (true) or `timeoutMs` has passed (false).
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = kWaitMs);

// Waits until the system reports `window` as the foreground window.
::testing::AssertionResult WaitForForeground(HWND window, DWORD timeoutMs = kWaitMs);

// Asks for `window` to be in front and waits until it is, asking again while waiting.
::testing::AssertionResult BringToFront(HWND window, DWORD timeoutMs = kWaitMs);

// Waits for a visible top-level window of the class and title (either may be
// null for "any"); `found` receives it.
::testing::AssertionResult WaitForWindow(const char* className, const char* title, HWND* found,
                                         DWORD timeoutMs = kWaitMs);

// Waits until no top-level window of the class and title exists any more.
::testing::AssertionResult WaitForNoWindow(const char* className, const char* title, DWORD timeoutMs = kWaitMs);

// Waits until the file at `path` contains `text` (a log line, say).
::testing::AssertionResult WaitForFileText(const std::string& path, const std::string& text,
                                           DWORD timeoutMs = kWaitMs);

}  // namespace orvix::testing
