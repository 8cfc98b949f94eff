// The "Send Bug Report" window (class "libBRDlg"): the user describes the
// problem, sees what the report carries, and opens it as an e-mail draft in
// the mail program. Nothing leaves the machine unless the user sends it there.
#pragma once
#include <windows.h>

#include <string>

namespace orvix::kestrel {

// Opens the window without an owner, or brings the open one to the front.
// Returns at once; the window lives on the calling thread's message loop.
void ShowBugReportWindow(HINSTANCE module, const std::string& sourceTag, HWND gameWindow);

}  // namespace orvix::kestrel
