#include "platform/portal/WaylandOutputScale.h"

#include <wayland-client.h>

#include <cstring>
#include <memory>
#include <vector>

namespace orvix::portal {

namespace {

struct DisplayCloser {
  void operator()(wl_display* display) const { wl_display_disconnect(display); }
};
struct RegistryDestroyer {
  void operator()(wl_registry* registry) const { wl_registry_destroy(registry); }
};
struct OutputReleaser {
  void operator()(wl_output* output) const { wl_output_destroy(output); }
};

struct Output {
  std::unique_ptr<wl_output, OutputReleaser> proxy;
  int width = 0, height = 0;  // the current mode
  int scale = 1;
};

void Geometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*, int32_t) {}
void Mode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
  if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
  auto* output = static_cast<Output*>(data);
  output->width = width;
  output->height = height;
}
void Done(void*, wl_output*) {}
void Scale(void* data, wl_output*, int32_t factor) { static_cast<Output*>(data)->scale = factor; }
// Version 4's name and description are not asked for (the output is bound at
// version 2), so they stay empty.
const wl_output_listener kOutputListener = {Geometry, Mode, Done, Scale, nullptr, nullptr};

struct Outputs {
  std::vector<std::unique_ptr<Output>> list;
};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  // wl_output tells its scale from version 2 on.
  if (std::strcmp(interface, wl_output_interface.name) != 0 || version < 2) return;
  auto output = std::make_unique<Output>();
  output->proxy.reset(static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 2)));
  if (!output->proxy) return;
  wl_output_add_listener(output->proxy.get(), &kOutputListener, output.get());
  static_cast<Outputs*>(data)->list.push_back(std::move(output));
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {Global, GlobalRemove};

}  // namespace

std::optional<int> WaylandOutputScale(int pixelWidth, int pixelHeight) {
  std::unique_ptr<wl_display, DisplayCloser> display(wl_display_connect(nullptr));
  if (!display) return std::nullopt;
  Outputs outputs;
  {
    std::unique_ptr<wl_registry, RegistryDestroyer> registry(wl_display_get_registry(display.get()));
    if (!registry) return std::nullopt;
    wl_registry_add_listener(registry.get(), &kRegistryListener, &outputs);
    // The globals, then each output's events.
    if (wl_display_roundtrip(display.get()) < 0 || wl_display_roundtrip(display.get()) < 0) return std::nullopt;
  }
  std::optional<int> found;
  for (const auto& output : outputs.list) {
    if (output->width != pixelWidth || output->height != pixelHeight) continue;
    if (found && *found != output->scale) return std::nullopt;  // two such outputs, two scales
    found = output->scale;
  }
  if (!found && outputs.list.size() == 1) found = outputs.list.front()->scale;
  if (found && *found < 1) return std::nullopt;
  return found;
}

}  // namespace orvix::portal
