// The default zoom of a Firefox profile ("Default zoom" in Settings), which
// Firefox keeps in the profile's content-prefs.sqlite: a prefs row of the
// setting browser.content.full-zoom with no site group.
#pragma once
#include <filesystem>
#include <string>

#include "platform/StoredDefaultZoom.h"

namespace orvix {

// Unset when the profile has no content-prefs.sqlite or it holds no global
// zoom (Firefox then uses 100 %); Unknown when the file is there but cannot be
// read whole (not a regular file, over 16 MiB, malformed, a transaction under
// way, a -wal with frames) or its value is no zoom factor (0.1 to 10).
StoredDefaultZoom FirefoxDefaultZoom(const std::filesystem::path& profileFolder);

// The same from the file contents (the database and its -wal, either may be
// empty), for tests.
StoredDefaultZoom FirefoxDefaultZoomFrom(const std::string& database, const std::string& wal);

}  // namespace orvix
