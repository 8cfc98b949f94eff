#include "platform/portal/WaylandOutputs.h"

#include <wayland-client.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "xdg-output-client.h"

namespace orvix::portal {

namespace {

struct DisplayCloser {
  void operator()(wl_display* display) const { wl_display_disconnect(display); }
};
struct RegistryDestroyer {
  void operator()(wl_registry* registry) const { wl_registry_destroy(registry); }
};
struct OutputDestroyer {
  void operator()(wl_output* output) const { wl_output_destroy(output); }
};
struct XdgOutputDestroyer {
  void operator()(zxdg_output_v1* output) const { zxdg_output_v1_destroy(output); }
};
struct XdgManagerDestroyer {
  void operator()(zxdg_output_manager_v1* manager) const { zxdg_output_manager_v1_destroy(manager); }
};

struct Output {
  std::unique_ptr<wl_output, OutputDestroyer> proxy;
  std::unique_ptr<zxdg_output_v1, XdgOutputDestroyer> xdg;
  OutputInfo info;
};

struct Globals {
  std::vector<std::unique_ptr<Output>> outputs;
  bool fractionalScaleOffered = false;
  std::unique_ptr<zxdg_output_manager_v1, XdgManagerDestroyer> xdgManager;
};

void Geometry(void* data, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
              int32_t transform) {
  static_cast<Output*>(data)->info.transform = transform;
}
void Mode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
  if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
  auto* output = static_cast<Output*>(data);
  output->info.modeWidth = width;
  output->info.modeHeight = height;
}
void Done(void*, wl_output*) {}
void Scale(void* data, wl_output*, int32_t factor) { static_cast<Output*>(data)->info.scale = factor; }
// Version 4's name and description are not asked for (the output is bound at
// version 2), so they stay empty.
const wl_output_listener kOutputListener = {Geometry, Mode, Done, Scale, nullptr, nullptr};

void LogicalPosition(void* data, zxdg_output_v1*, int32_t x, int32_t y) {
  auto* output = static_cast<Output*>(data);
  output->info.logicalX = x;
  output->info.logicalY = y;
}
void LogicalSize(void* data, zxdg_output_v1*, int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return;
  auto* output = static_cast<Output*>(data);
  output->info.logicalWidth = width;
  output->info.logicalHeight = height;
}
void XdgDone(void*, zxdg_output_v1*) {}
void XdgName(void*, zxdg_output_v1*, const char*) {}
void XdgDescription(void*, zxdg_output_v1*, const char*) {}
const zxdg_output_v1_listener kXdgOutputListener = {LogicalPosition, LogicalSize, XdgDone, XdgName, XdgDescription};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  auto* globals = static_cast<Globals*>(data);
  if (std::strcmp(interface, "wp_fractional_scale_manager_v1") == 0) {
    globals->fractionalScaleOffered = true;
    return;
  }
  if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
    // Version 2 is the one whose sizes are logical on every compositor.
    if (version < 2) return;
    globals->xdgManager.reset(
        static_cast<zxdg_output_manager_v1*>(wl_registry_bind(registry, name, &zxdg_output_manager_v1_interface, 2)));
    return;
  }
  // wl_output tells its scale from version 2 on.
  if (std::strcmp(interface, wl_output_interface.name) != 0 || version < 2) return;
  auto output = std::make_unique<Output>();
  output->proxy.reset(static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 2)));
  if (!output->proxy) return;
  wl_output_add_listener(output->proxy.get(), &kOutputListener, output.get());
  globals->outputs.push_back(std::move(output));
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {Global, GlobalRemove};

}  // namespace

WaylandOutputs ReadWaylandOutputs() {
  // Without a runtime folder libwayland can only complain on stderr; a
  // socket named by its full path needs none.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* socket = std::getenv("WAYLAND_DISPLAY");
  if ((!runtime || !*runtime) && !(socket && socket[0] == '/')) return {};
  std::unique_ptr<wl_display, DisplayCloser> display(wl_display_connect(nullptr));
  if (!display) return {};
  WaylandOutputs read;
  {
    Globals globals;
    std::unique_ptr<wl_registry, RegistryDestroyer> registry(wl_display_get_registry(display.get()));
    if (!registry) return {};
    wl_registry_add_listener(registry.get(), &kRegistryListener, &globals);
    // The globals; then each output's events and its xdg-output's.
    if (wl_display_roundtrip(display.get()) < 0) return {};
    if (globals.xdgManager) {
      for (const auto& output : globals.outputs) {
        output->xdg.reset(zxdg_output_manager_v1_get_xdg_output(globals.xdgManager.get(), output->proxy.get()));
        if (output->xdg) zxdg_output_v1_add_listener(output->xdg.get(), &kXdgOutputListener, output.get());
      }
    }
    if (wl_display_roundtrip(display.get()) < 0) return {};
    for (const auto& output : globals.outputs) read.outputs.push_back(output->info);
    read.fractionalScaleOffered = globals.fractionalScaleOffered;
    // The proxies go before the display is disconnected.
  }
  return read;
}

}  // namespace orvix::portal
