// Reads the real program's text panes from the screen. The panes are painted
// over the skin, not windows of their own, so a pane "reads" a text when its
// pixels are exactly those of the skin with that text drawn into the pane the
// way the main window draws it (Arial 10, black, single line).
#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "screen/image/CxImage.h"

namespace orvix::testing {

// The main window's client area as it is on the screen now, without bringing it
// to the front (the program keeps itself on top); empty when it cannot be read.
CxImage CaptureClientAsShown(HWND window);

// The whole screen (an artifact of what the user would see).
CxImage CaptureScreen();

// True when pane `pane` of the client picture shows exactly `text`.
bool PaneShows(const CxImage& client, unsigned pane, const std::string& text);

// The number n in 0..maxValue for which the pane shows printf(format, n);
// none when it shows none of them (for failure messages).
std::optional<int> ReadPaneNumber(const CxImage& client, unsigned pane, const char* format, int maxValue);

}  // namespace orvix::testing
