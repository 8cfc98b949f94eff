#include "platform/x11/WindowProperties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "platform/x11/X11Handles.h"

namespace orvix::x11 {

namespace {

// Long enough for any window list or name this program reads (in 32-bit units).
constexpr long kMaxPropertyLength = 1 << 20;

struct RawProperty {
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  XFreed<unsigned char> data;
};

RawProperty ReadProperty(Display* display, Window window, Atom property, Atom type) {
  RawProperty out;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, kMaxPropertyLength, False, type, &out.type, &out.format,
                         &out.items, &after, &data) != Success)
    return RawProperty{};
  out.data.reset(data);
  return out;
}

}  // namespace

std::vector<unsigned long> LongProperty(Display* display, Window window, Atom property, Atom type) {
  const RawProperty raw = ReadProperty(display, window, property, type);
  if (!raw.data || raw.format != 32 || raw.type != type) return {};
  // Format-32 items come as longs, whatever the size of long.
  const auto* items = reinterpret_cast<const unsigned long*>(raw.data.get());
  return std::vector<unsigned long>(items, items + raw.items);
}

std::optional<unsigned long> FirstLong(Display* display, Window window, Atom property, Atom type) {
  const std::vector<unsigned long> items = LongProperty(display, window, property, type);
  if (items.empty()) return std::nullopt;
  return items.front();
}

std::string WindowName(Display* display, Window window) {
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  {
    const RawProperty raw = ReadProperty(display, window, netName, utf8);
    if (raw.data && raw.format == 8 && raw.type == utf8 && raw.items > 0)
      return std::string(reinterpret_cast<const char*>(raw.data.get()), raw.items);
  }
  XTextProperty text{};
  if (!XGetWMName(display, window, &text) || !text.value) return {};
  XFreed<unsigned char> value(text.value);
  if (text.nitems == 0) return {};
  // STRING is Latin-1 and COMPOUND_TEXT has its own escapes: Xlib converts both.
  char** list = nullptr;
  int count = 0;
  std::string name;
  if (Xutf8TextPropertyToTextList(display, &text, &list, &count) >= Success && list) {
    for (int i = 0; i < count; ++i) name += list[i];
    XFreeStringList(list);
  } else {
    name.assign(reinterpret_cast<const char*>(text.value), text.nitems);
  }
  return name;
}

bool MadeOnThisMachine(Display* display, Window window) {
  // Host names are ASCII: whatever text type the client chose, its bytes compare.
  const RawProperty raw = ReadProperty(display, window, XA_WM_CLIENT_MACHINE, AnyPropertyType);
  if (!raw.data || raw.format != 8 || raw.items == 0) return true;
  std::string machine(reinterpret_cast<const char*>(raw.data.get()), raw.items);
  machine.resize(std::min(machine.size(), machine.find('\0')));
  char host[HOST_NAME_MAX + 1] = {};
  if (gethostname(host, sizeof host - 1) != 0) return true;
  return machine == host;
}

std::optional<ClassHint> WindowClassHint(Display* display, Window window) {
  XClassHint hint{};
  if (!XGetClassHint(display, window, &hint)) return std::nullopt;
  XFreed<char> instance(hint.res_name);
  XFreed<char> className(hint.res_class);
  return ClassHint{instance ? instance.get() : "", className ? className.get() : ""};
}

std::string ResourceManagerText(Display* display) {
  const RawProperty raw = ReadProperty(display, RootWindow(display, 0), XA_RESOURCE_MANAGER, XA_STRING);
  if (!raw.data || raw.format != 8) return {};
  return std::string(reinterpret_cast<const char*>(raw.data.get()), raw.items);
}

}  // namespace orvix::x11
