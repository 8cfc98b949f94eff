// Which desktop `orvix` plays on: an X11 display, or a Wayland desktop through
// its portals (screen cast and remote desktop, granted by the user).
#pragma once
#include <optional>
#include <string>

namespace orvix::linuxapp {

enum class DesktopKind { X11, Portal };

// "x11" or "portal", as --desktop takes them; nothing for any other name.
std::optional<DesktopKind> DesktopKindNamed(const std::string& name);
const char* DesktopKindName(DesktopKind kind);

// The one named on the command line, else the portal on a Wayland session
// ($XDG_SESSION_TYPE is "wayland", or $WAYLAND_DISPLAY is set) and X11
// otherwise. The variables are passed as getenv gives them (null: unset).
DesktopKind ChooseDesktop(std::optional<DesktopKind> named, const char* sessionType, const char* waylandDisplay);

}  // namespace orvix::linuxapp
