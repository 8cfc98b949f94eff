// The browsers' programs on a Linux desktop, known by their command lines.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/StoredDefaultZoom.h"

namespace orvix {

// The engine of a process by its command line: the program's file name
// (chromium, chrome, google-chrome, msedge, brave, vivaldi, opera; firefox,
// firefox-esr, librewolf, ...), when it is a browser's main process; nothing
// for helpers (--type=..., -contentproc) and other programs. A command line
// that Chromium has written over itself (one string, spaces between its
// arguments) is read as such.
std::optional<BrowserEngine> BrowserMainProcess(const std::vector<std::string>& arguments);

}  // namespace orvix
