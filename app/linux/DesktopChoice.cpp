#include "app/linux/DesktopChoice.h"

namespace orvix::linuxapp {

std::optional<DesktopKind> DesktopKindNamed(const std::string& name) {
  if (name == "x11") return DesktopKind::X11;
  if (name == "portal") return DesktopKind::Portal;
  return std::nullopt;
}

const char* DesktopKindName(DesktopKind kind) { return kind == DesktopKind::Portal ? "portal" : "x11"; }

DesktopKind ChooseDesktop(std::optional<DesktopKind> named, const char* sessionType, const char* waylandDisplay) {
  if (named) return *named;
  const bool wayland =
      (sessionType && std::string(sessionType) == "wayland") || (waylandDisplay && *waylandDisplay != '\0');
  return wayland ? DesktopKind::Portal : DesktopKind::X11;
}

}  // namespace orvix::linuxapp
