#include "browser/ChromiumDefaultZoom.h"

#include <cmath>
#include <cstdlib>

#include "platform/FileHead.h"
#include "formats/JsonLookup.h"

namespace orvix {

namespace {

// Preferences files of long-used profiles run to a few megabytes.
constexpr std::size_t kMostPreferencesBytes = 32u << 20;
// Chromium's zooms run from 25 % to 500 %.
constexpr double kLeastFactor = 0.25 - 1e-6;
constexpr double kMostFactor = 5.0 + 1e-6;
constexpr double kLevelBase = 1.2;

bool SafeProfileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

StoredDefaultZoom ChromiumDefaultZoomFrom(const std::string& preferences) {
  StoredDefaultZoom zoom;
  if (preferences.empty()) return zoom;
  zoom.kind = StoredDefaultZoom::Kind::Unknown;
  const JsonFound found = JsonFind(preferences, {"partition", "default_zoom_level", "x"});
  if (!found.wellFormed) return zoom;  // a file that is not JSON tells nothing
  const std::optional<JsonScalar>& level = found.value;
  if (!level) {
    zoom.kind = StoredDefaultZoom::Kind::Unset;
    return zoom;
  }
  if (level->type != JsonScalar::Type::Number) return zoom;
  const double factor = std::pow(kLevelBase, std::strtod(level->text.c_str(), nullptr));
  if (!std::isfinite(factor) || factor < kLeastFactor || factor > kMostFactor) return zoom;
  zoom.kind = StoredDefaultZoom::Kind::Set;
  zoom.factor = factor;
  return zoom;
}

std::string ChromiumSwitch(const std::vector<std::string>& arguments, const std::string& name) {
  const std::string prefix = "--" + name + "=";
  std::string value;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--") break;  // what follows are addresses, not switches
    if (arguments[i].compare(0, prefix.size(), prefix) == 0) value = arguments[i].substr(prefix.size());
  }
  return value;
}

std::string ChromiumProfileName(const std::vector<std::string>& arguments, const std::string& localState) {
  const std::string chosen = ChromiumSwitch(arguments, "profile-directory");
  if (SafeProfileName(chosen)) return chosen;
  const std::optional<JsonScalar> lastUsed = JsonLookup(localState, {"profile", "last_used"});
  if (lastUsed && lastUsed->type == JsonScalar::Type::String && SafeProfileName(lastUsed->text)) return lastUsed->text;
  return "Default";
}

StoredDefaultZoom ChromiumDefaultZoom(const std::filesystem::path& userData, const std::vector<std::string>& arguments) {
  if (userData.empty()) return {};
  const std::string localState = FileHead(userData / "Local State", kMostPreferencesBytes);
  const std::filesystem::path preferences = userData / ChromiumProfileName(arguments, localState) / "Preferences";
  const std::string text = FileHead(preferences, kMostPreferencesBytes + 1);
  if (text.size() > kMostPreferencesBytes) return StoredDefaultZoom{StoredDefaultZoom::Kind::Unknown, 1.0};
  return ChromiumDefaultZoomFrom(text);
}

}  // namespace orvix
