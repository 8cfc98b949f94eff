// Kestrel.dll, the support library: the maker's web pages, the instructions
// page that ships beside the program, and the "Send Bug Report" window.
// Each call returns at once and reports nothing; a failure has no visible
// effect in the calling program.
#pragma once
#include <windows.h>

#ifdef KESTREL_BUILDING
#define KESTREL_API extern "C" __declspec(dllexport)
#else
#define KESTREL_API extern "C" __declspec(dllimport)
#endif

// Opens the feature-request page in the default browser.
KESTREL_API void RequestAFeature();
// Opens the maker's web site in the default browser.
KESTREL_API void Forum();
// Opens the instructions page (Orvix-Instructions.html beside Kestrel.dll).
KESTREL_API void HelpFile();
// Opens the "Send Bug Report" window (class "libBRDlg"), or brings the open
// one to the front. `sourceTag` says where the report was asked for (e.g.
// "hlpmenu"); `gameWindow` is the window the program takes for the game,
// null when it has none. Nothing is sent until the user asks for it.
KESTREL_API void BugReport(const char* sourceTag, HWND gameWindow);

// Names other programs rely on.
inline constexpr const char* kBugReportWindowClass = "libBRDlg";
inline constexpr const char* kBugReportWindowTitle = "Send Bug Report";
