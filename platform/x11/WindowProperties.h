// Reading window properties: lists of windows and atoms, cardinals, texts.
// Every function fails softly (empty or nullopt) for a window that does not
// exist; the caller's X11ErrorTrap catches the error.
#pragma once
#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

namespace orvix::x11 {

// 32-bit items of a property of the given type (WINDOW, ATOM, CARDINAL).
std::vector<unsigned long> LongProperty(Display* display, Window window, Atom property, Atom type);
std::optional<unsigned long> FirstLong(Display* display, Window window, Atom property, Atom type);

// The window's name as UTF-8: _NET_WM_NAME, else WM_NAME in whatever encoding it has.
std::string WindowName(Display* display, Window window);

// WM_CLASS: the instance (res_name) and the class (res_class).
struct ClassHint {
  std::string instance;
  std::string className;
};
std::optional<ClassHint> WindowClassHint(Display* display, Window window);

// Whether the window was made on this machine: true when its WM_CLIENT_MACHINE
// is this host's name or is not set (a local client need not set it), false
// when it names another machine (a window forwarded over ssh -X).
bool MadeOnThisMachine(Display* display, Window window);

// The server's resource database text (RESOURCE_MANAGER on the first screen's
// root), read now rather than the copy Xlib took when the connection opened.
std::string ResourceManagerText(Display* display);

}  // namespace orvix::x11
