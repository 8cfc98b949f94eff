#include "app/linux/SettingsLocation.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "settings/CConfig.h"
#include "settings/LoadSettings.h"
#include "settings/SaveSettings.h"

namespace orvix::linuxapp {

namespace {
constexpr const char* kProgramFolder = "orvix";
}  // namespace

std::string ConfigFolder(const char* xdgConfigHome, const char* home) {
  // Relative values are to be ignored, as the base directory rules say.
  if (xdgConfigHome && xdgConfigHome[0] == '/') return std::string(xdgConfigHome) + "/" + kProgramFolder;
  if (home && home[0] == '/') return std::string(home) + "/.config/" + kProgramFolder;
  return "";
}

std::string ConfigFolderFromEnvironment() {
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') {
    const passwd* user = getpwuid(getuid());
    if (user) home = user->pw_dir;
  }
  return ConfigFolder(std::getenv("XDG_CONFIG_HOME"), home);
}

std::string TemplatesFolder(const std::string& configFolder) {
  return configFolder.empty() ? "/dev/null/" : configFolder + "/templates/";
}

SettingsFile PrepareSettingsFile(const std::string& configFolder) {
  SettingsFile file;
  if (configFolder.empty()) {
    file.problem = "neither $XDG_CONFIG_HOME nor $HOME names a folder for Tessor.ini";
    return file;
  }
  file.path = configFolder + "/" + kSettingsFileName;
  std::error_code error;
  if (std::filesystem::exists(file.path, error)) {
    if (!std::filesystem::is_regular_file(file.path, error) || !std::ifstream(file.path))
      file.problem = "cannot read " + file.path;
    return file;
  }
  std::filesystem::create_directories(configFolder, error);
  // As the options dialog's OK with its Default button would write it.
  CConfig config(file.path);
  const bool saved = SaveSettings(OptionsDialogControls{}, config) == ProfileWriteFailure::None;
  if (saved && std::filesystem::is_regular_file(file.path, error))
    file.created = true;
  else
    file.problem = "cannot create " + file.path;
  return file;
}

void LoadOptions(const SettingsFile& file) {
  // An unknown or unreadable file reads as a missing one: every key its default.
  LoadSettings(CConfig(file.problem.empty() ? file.path : std::string()));
}

}  // namespace orvix::linuxapp
