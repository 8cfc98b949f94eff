#include "platform/portal/ShortcutResults.h"

#include "platform/portal/GLibHandles.h"

namespace orvix::portal {

bool ReadBoundShortcut(GVariant* results, const char* id, const char* askedFor, std::string& keys) {
  if (!results || !g_variant_is_of_type(results, G_VARIANT_TYPE_VARDICT)) return false;
  VariantHandle shortcuts(g_variant_lookup_value(results, "shortcuts", G_VARIANT_TYPE("a(sa{sv})")));
  if (!shortcuts) return false;
  const gsize count = g_variant_n_children(shortcuts.get());
  for (gsize i = 0; i < count; ++i) {
    const gchar* bound = nullptr;
    GVariant* properties = nullptr;
    g_variant_get_child(shortcuts.get(), i, "(&s@a{sv})", &bound, &properties);
    VariantHandle ownedProperties(properties);
    if (!bound || std::string(bound) != id) continue;
    const gchar* description = nullptr;
    keys = g_variant_lookup(properties, "trigger_description", "&s", &description) && description && *description
               ? description
               : askedFor;
    return true;
  }
  return false;
}

}  // namespace orvix::portal
