// Where the front end keeps its settings file Tessor.ini (the same keys and
// rules as the Windows program's, which keeps it beside the executable) and
// the folder of the user's own templates: $XDG_CONFIG_HOME/orvix/, or
// ~/.config/orvix/ when that variable is unset, empty or not an absolute path.
#pragma once
#include <string>

namespace orvix::linuxapp {

// The settings folder without a trailing slash, from the values of
// $XDG_CONFIG_HOME and $HOME (null when unset); "" when neither gives one.
std::string ConfigFolder(const char* xdgConfigHome, const char* home);
// The same from the environment; when $HOME is unset, the user's home
// directory from the password database.
std::string ConfigFolderFromEnvironment();

// The user templates folder in the settings folder, with its trailing slash.
// For an unknown settings folder a folder that cannot hold files, so that no
// file of the current directory is taken for a template.
std::string TemplatesFolder(const std::string& configFolder);

struct SettingsFile {
  std::string path;     // the settings file ("" when the folder is unknown)
  bool created = false;  // written with the default options just now
  std::string problem;  // why the default options are in force instead, if they are
};

// The settings file in `configFolder`; when it is missing, the folder and the
// file are made, the file holding every key with its default value.
SettingsFile PrepareSettingsFile(const std::string& configFolder);

// Reads the file's options into the option values; a file that is missing or
// cannot be read gives the defaults, as a missing key does.
void LoadOptions(const SettingsFile& file);

}  // namespace orvix::linuxapp
