// The game host's one window: a frameless top-level window of the browser's
// class that draws the whole browser picture itself, as the browser does, so its
// window coordinates are the picture's coordinates.
#pragma once
#include <windows.h>

#include "game/BrowserGameSession.h"
#include "game/HostOptions.h"

namespace orvix::gamehost {

constexpr const char* kWindowClass = "Chrome_WidgetWin_1";

// Creates the window for the session (which must outlive it); null on failure.
HWND CreateHostWindow(HINSTANCE instance, const refgame::HostOptions& options, refgame::BrowserGameSession& session);

}  // namespace orvix::gamehost
