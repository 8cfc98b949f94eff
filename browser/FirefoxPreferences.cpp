#include "browser/FirefoxPreferences.h"

#include "platform/FileHead.h"
#include "browser/FirefoxPrefsFile.h"

namespace orvix {

namespace {

// A prefs.js of a long-used profile is some hundred kilobytes; more is not one.
constexpr std::size_t kMostPrefsBytes = 4 * 1024 * 1024;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trimmed(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string Lowercase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// One [section] of profiles.ini with the keys it needs.
struct IniSection {
  std::string name;
  std::string profileName;   // Name= of a profile
  std::string path;          // Path= of a profile
  std::string isRelative;    // IsRelative= of a profile
  std::string defaultValue;  // Default=: "1" on a profile, a profile's Path= on an install
};

std::vector<IniSection> IniSections(const std::string& text) {
  std::vector<IniSection> sections;
  // A UTF-8 byte-order mark, as Windows editors write it, is no part of the first line.
  std::size_t begin = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    const std::string line = Trimmed(text.substr(begin, end - begin));
    begin = end + 1;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      const std::size_t close = line.find(']');
      if (close != std::string::npos) sections.push_back(IniSection{line.substr(1, close - 1), {}, {}, {}, {}});
      continue;
    }
    const std::size_t equals = line.find('=');
    if (sections.empty() || equals == std::string::npos) continue;  // keys before any section count for none
    const std::string key = Trimmed(line.substr(0, equals)), value = Trimmed(line.substr(equals + 1));
    if (key == "Name") sections.back().profileName = value;
    else if (key == "Path") sections.back().path = value;
    else if (key == "IsRelative") sections.back().isRelative = value;
    else if (key == "Default") sections.back().defaultValue = value;
  }
  return sections;
}

}  // namespace

std::optional<std::string> PreferenceInText(const std::string& text, const std::string& name) {
  PreferenceValue value;
  ReadPreference(text, name, value);
  return value.Effective();
}

std::string PreferenceInProfile(const std::filesystem::path& folder, const std::string& name) {
  if (folder.empty()) return {};
  // Firefox reads prefs.js, then user.js: a later user value wins, and any
  // user value wins over a default one.
  PreferenceValue value;
  ReadPreference(FileHead(folder / "prefs.js", kMostPrefsBytes), name, value);
  ReadPreference(FileHead(folder / "user.js", kMostPrefsBytes), name, value);
  return value.Effective().value_or(std::string());
}

std::string ProfileFolderInArguments(const std::vector<std::string>& args) {
  for (std::size_t i = 1; i + 1 < args.size(); ++i) {
    const std::string option = Lowercase(args[i]);
    if ((option == "-profile" || option == "--profile") && !args[i + 1].empty()) return args[i + 1];
  }
  return {};
}

std::string ProfileNameInArguments(const std::vector<std::string>& args) {
  for (std::size_t i = 1; i + 1 < args.size(); ++i) {
    const std::string option = Lowercase(args[i]);
    // "-P" alone, or before another option, opens the profile manager instead.
    if ((option == "-p" || option == "--p") && !args[i + 1].empty() && args[i + 1][0] != '-') return args[i + 1];
  }
  return {};
}

std::vector<std::string> WindowsCommandLineArguments(const std::string& commandLine) {
  std::vector<std::string> args;
  const std::size_t size = commandLine.size();
  std::size_t at = 0;
  // The program's name: up to the closing quote when quoted, else the first blank; no escapes.
  if (at < size && commandLine[at] == '"') {
    const std::size_t close = commandLine.find('"', at + 1);
    args.push_back(commandLine.substr(at + 1, close == std::string::npos ? std::string::npos : close - at - 1));
    at = close == std::string::npos ? size : close + 1;
  } else if (at < size) {
    const std::size_t blank = commandLine.find_first_of(" \t", at);
    args.push_back(commandLine.substr(at, blank == std::string::npos ? std::string::npos : blank - at));
    at = blank == std::string::npos ? size : blank;
  }
  while (true) {
    while (at < size && (commandLine[at] == ' ' || commandLine[at] == '\t')) ++at;
    if (at >= size) break;
    std::string arg;
    bool quoted = false;
    while (at < size && (quoted || (commandLine[at] != ' ' && commandLine[at] != '\t'))) {
      std::size_t backslashes = 0;
      while (at < size && commandLine[at] == '\\') ++backslashes, ++at;
      if (at < size && commandLine[at] == '"') {
        arg.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
          arg += '"';
        } else if (quoted && at + 1 < size && commandLine[at + 1] == '"') {
          arg += '"';  // "" inside quotes stands for one quote
          ++at;
        } else {
          quoted = !quoted;
        }
        ++at;
      } else {
        arg.append(backslashes, '\\');
        if (at < size && backslashes == 0) arg += commandLine[at++];
      }
    }
    args.push_back(arg);
  }
  return args;
}

std::optional<ProfileEntry> DefaultProfileInIni(const std::string& iniText) {
  const std::vector<IniSection> sections = IniSections(iniText);
  std::vector<const IniSection*> profiles;
  for (const IniSection& section : sections)
    if (StartsWith(section.name, "Profile") && !section.path.empty()) profiles.push_back(&section);
  const auto entry = [](const IniSection& profile) { return ProfileEntry{profile.path, profile.isRelative == "1"}; };
  // An install's Default= holds the profile's Path= as written, which also tells
  // whether it is relative; one that names no listed profile is passed over.
  for (const IniSection& install : sections) {
    if (!StartsWith(install.name, "Install") || install.defaultValue.empty()) continue;
    for (const IniSection* profile : profiles)
      if (profile->path == install.defaultValue) return entry(*profile);
  }
  for (const IniSection* profile : profiles)
    if (profile->defaultValue == "1") return entry(*profile);
  if (profiles.size() == 1) return entry(*profiles.front());
  return std::nullopt;
}

std::optional<ProfileEntry> ProfileNamedInIni(const std::string& iniText, const std::string& name) {
  if (name.empty()) return std::nullopt;
  for (const IniSection& section : IniSections(iniText))
    if (StartsWith(section.name, "Profile") && !section.path.empty() && section.profileName == name)
      return ProfileEntry{section.path, section.isRelative == "1"};
  return std::nullopt;
}

std::string WindowsProfileFolder(const std::string& iniFolder, const ProfileEntry& profile) {
  std::string folder = profile.path;
  if (profile.relative) {
    const bool separated = !iniFolder.empty() && (iniFolder.back() == '\\' || iniFolder.back() == '/');
    folder = iniFolder + (separated ? "" : "\\") + profile.path;
  }
  for (char& c : folder)
    if (c == '/') c = '\\';
  while (folder.size() > 3 && folder.back() == '\\') folder.pop_back();  // "C:\" keeps its backslash
  return folder;
}

}  // namespace orvix
