// The About box (template 100): version, maker, the two links drawn in blue
// over their hidden marker controls, the legal warning and the trademark notice.
#pragma once
#include <windows.h>

namespace orvix {

// Runs the box modally; returns when it is closed.
void ShowAboutBox(HWND owner);

// Texts of controls 1000 and 999.
extern const char* const kLegalWarning;
extern const char* const kTrademarkNotice;

}  // namespace orvix
