// The version of a Mozilla browser, read beside its executable without
// running it. platform.ini's [Build] Milestone is the engine's version, the
// one its zoom steps follow; application.ini's [App] Version is the product's
// own, which a fork numbers its own way, so it counts only without the first.
#pragma once
#include <filesystem>
#include <string>

namespace orvix {

// "153.9.0" from the texts of platform.ini and application.ini; empty when
// neither names a version.
std::string VersionFromIni(const std::string& platformIni, const std::string& applicationIni);

// The same from the files in `folder`, the executable's.
std::string VersionBesideExecutable(const std::filesystem::path& folder);

}  // namespace orvix
