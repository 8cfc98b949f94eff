// libFuzzer target: the portal's answers, as the bytes of a GVariant
// dictionary (a{sv}) in its serialised form, read as untrusted: Start's
// results (the shared streams, the devices, the restore token) and
// BindShortcuts' (the bound shortcut and its keys). Whatever the bytes, the
// readers give values of the promised kinds. Built and run by tools/fuzz.sh
// under AddressSanitizer and UndefinedBehaviorSanitizer.
#include <glib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/portal/ShortcutResults.h"
#include "platform/portal/StartResults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // GLib's own copy of the bytes (it aligns them as the type needs).
  GBytes* bytes = g_bytes_new(data, size);
  GVariant* results = g_variant_ref_sink(g_variant_new_from_bytes(G_VARIANT_TYPE_VARDICT, bytes, FALSE));
  g_bytes_unref(bytes);
  const orvix::portal::StartResults read = orvix::portal::ReadStartResults(results);
  for (const orvix::portal::SharedStream& stream : read.streams) {
    // A size is given whole or not at all, and never empty.
    if (stream.width.has_value() != stream.height.has_value()) std::abort();
    if (stream.width && (*stream.width <= 0 || *stream.height <= 0)) std::abort();
    if (stream.x.has_value() != stream.y.has_value()) std::abort();
  }
  std::string keys;
  if (orvix::portal::ReadBoundShortcut(results, "stop-autoplay", "Pause", keys) && keys.empty()) std::abort();
  g_variant_unref(results);
  return 0;
}
