#include "platform/portal/StartResults.h"

#include "platform/portal/GLibHandles.h"

namespace orvix::portal {

namespace {

// A value of `dictionary` (a{sv}) of the given type; null when missing or of another type.
VariantHandle Lookup(GVariant* dictionary, const char* key, const char* type) {
  if (!dictionary || !g_variant_is_of_type(dictionary, G_VARIANT_TYPE_VARDICT)) return nullptr;
  return VariantHandle(g_variant_lookup_value(dictionary, key, G_VARIANT_TYPE(type)));
}

SharedStream StreamOf(GVariant* entry) {
  SharedStream stream;
  VariantHandle node(g_variant_get_child_value(entry, 0));
  stream.node = g_variant_get_uint32(node.get());
  VariantHandle properties(g_variant_get_child_value(entry, 1));
  if (VariantHandle position = Lookup(properties.get(), "position", "(ii)")) {
    gint32 x = 0, y = 0;
    g_variant_get(position.get(), "(ii)", &x, &y);
    stream.x = x;
    stream.y = y;
  }
  if (VariantHandle size = Lookup(properties.get(), "size", "(ii)")) {
    gint32 width = 0, height = 0;
    g_variant_get(size.get(), "(ii)", &width, &height);
    if (width > 0 && height > 0) {
      stream.width = width;
      stream.height = height;
    }
  }
  if (VariantHandle type = Lookup(properties.get(), "source_type", "u")) stream.sourceType = g_variant_get_uint32(type.get());
  return stream;
}

}  // namespace

StartResults ReadStartResults(GVariant* results) {
  StartResults read;
  if (VariantHandle streams = Lookup(results, "streams", "a(ua{sv})")) {
    const gsize count = g_variant_n_children(streams.get());
    for (gsize i = 0; i < count; ++i) {
      VariantHandle entry(g_variant_get_child_value(streams.get(), i));
      read.streams.push_back(StreamOf(entry.get()));
    }
  }
  if (VariantHandle devices = Lookup(results, "devices", "u")) read.devices = g_variant_get_uint32(devices.get());
  if (VariantHandle token = Lookup(results, "restore_token", "s")) read.restoreToken = g_variant_get_string(token.get(), nullptr);
  return read;
}

}  // namespace orvix::portal
