// The default zoom of a Chromium profile ("Default zoom" in its settings),
// which Ctrl+0 returns a page to. Chromium keeps it in the profile's
// Preferences file, under partition.default_zoom_level, keyed by the storage
// partition: "x" for the profile's own. The value is a zoom level, the
// factor being 1.2 to its power.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/StoredDefaultZoom.h"

namespace orvix {

// From the Preferences text (empty: no such file). A file that is not JSON,
// or a level that is no number or out of the browser's range, is unknown.
StoredDefaultZoom ChromiumDefaultZoomFrom(const std::string& preferences);

// The value of a --name=value switch among a Chromium's arguments, the last
// given winning (empty when absent).
std::string ChromiumSwitch(const std::vector<std::string>& arguments, const std::string& name);

// Which profile folder of its user data a Chromium runs on: --profile-directory,
// else the profile Local State last used, else "Default". A name that would
// leave the user data folder counts as absent.
std::string ChromiumProfileName(const std::vector<std::string>& arguments, const std::string& localState);

// The default zoom of the profile of a Chromium started with `arguments`,
// whose user data folder is `userData` (from --user-data-dir, or the
// browser's own default).
StoredDefaultZoom ChromiumDefaultZoom(const std::filesystem::path& userData, const std::vector<std::string>& arguments);

}  // namespace orvix
