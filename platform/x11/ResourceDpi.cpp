#include "platform/x11/ResourceDpi.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "platform/Desktop.h"

namespace orvix::x11 {

namespace {

struct DatabaseDestroyer {
  void operator()(XrmDatabase database) const {
    if (database) XrmDestroyDatabase(database);
  }
};
using Database = std::unique_ptr<std::remove_pointer_t<XrmDatabase>, DatabaseDestroyer>;

// Far beyond any real screen; a value past it is a typing error.
constexpr double kMaxDpi = 2000.0;

}  // namespace

int DpiFromResources(const std::string& resources) {
  static std::once_flag initialised;
  std::call_once(initialised, [] { XrmInitialize(); });
  if (resources.empty()) return kDefaultDpi;
  Database database(XrmGetStringDatabase(resources.c_str()));
  if (!database) return kDefaultDpi;
  char* type = nullptr;
  XrmValue value{};
  if (!XrmGetResource(database.get(), "Xft.dpi", "Xft.Dpi", &type, &value) || !value.addr) return kDefaultDpi;
  const std::string text(value.addr, strnlen(value.addr, value.size));
  char* end = nullptr;
  const double dpi = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || !std::isfinite(dpi) || dpi < 1.0 || dpi > kMaxDpi) return kDefaultDpi;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0') return kDefaultDpi;
  return static_cast<int>(std::lround(dpi));
}

}  // namespace orvix::x11
