#include "platform/win32/MonitorDpi.h"

#include "platform/Desktop.h"
#include "platform/win32/GdiHandles.h"

namespace orvix::win32 {

namespace {

// Neither function is in every system's user32/shcore, nor in every import
// library: both are looked up at run time.
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

template <typename Fn>
Fn Lookup(HMODULE module, const char* name) {
  if (!module) return nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// shcore.dll stays loaded for the process once asked for.
HMODULE Shcore() {
  static const HMODULE module = LoadLibraryA("shcore.dll");
  return module;
}

bool Plausible(UINT dpi) { return dpi >= 48 && dpi <= 960; }

}  // namespace

int MonitorDpiOfWindow(HWND window) {
  UINT windowDpi = 0;
  if (window && IsWindow(window)) {
    static const auto forWindow = Lookup<GetDpiForWindowFn>(GetModuleHandleA("user32.dll"), "GetDpiForWindow");
    if (forWindow) windowDpi = forWindow(window);
    // A per-monitor aware window (every current browser) reports its monitor's DPI.
    if (Plausible(windowDpi) && windowDpi != static_cast<UINT>(kDefaultDpi)) return static_cast<int>(windowDpi);
    // 96 also comes from a window that is not per-monitor aware, which the
    // system stretches to its monitor's scale, and from Wine for any window of
    // another process: what is on the screen is at the monitor's scale.
    static const auto forMonitor = Lookup<GetDpiForMonitorFn>(Shcore(), "GetDpiForMonitor");
    if (forMonitor) {
      UINT x = 0, y = 0;
      if (SUCCEEDED(forMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), kEffectiveDpi, &x, &y)) &&
          Plausible(x))
        return static_cast<int>(x);
    }
    if (Plausible(windowDpi)) return static_cast<int>(windowDpi);
  }
  const WindowDc screen = WindowDc::ForScreen();
  const int dpi = screen ? GetDeviceCaps(screen.Get(), LOGPIXELSX) : 0;
  return Plausible(static_cast<UINT>(dpi)) ? dpi : kDefaultDpi;
}

}  // namespace orvix::win32
