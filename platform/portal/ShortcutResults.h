// What the global shortcuts portal's BindShortcuts answers with: the
// shortcuts it bound, each with the keys as the desktop describes them.
// Values of the wrong type count as missing.
#pragma once
#include <gio/gio.h>

#include <string>

namespace orvix::portal {

// Whether `results` (the a{sv} of the Response; null: none) holds the
// shortcut `id`; its keys into `keys`: the desktop's description, else
// `askedFor` (the trigger this program asked for).
bool ReadBoundShortcut(GVariant* results, const char* id, const char* askedFor, std::string& keys);

}  // namespace orvix::portal
