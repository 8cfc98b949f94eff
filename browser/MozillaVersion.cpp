#include "browser/MozillaVersion.h"

#include <cctype>
#include <sstream>

#include "platform/FileHead.h"

namespace orvix {

namespace {

constexpr std::size_t kMostIniBytes = 64 * 1024;

std::string Trimmed(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

// The value of `key` in `section` of an ini text; empty when absent.
std::string IniValue(std::string text, const std::string& section, const std::string& key) {
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);  // a UTF-8 byte-order mark
  std::istringstream lines(text);
  std::string line, current;
  while (std::getline(lines, line)) {
    line = Trimmed(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      current = line.substr(1, line.size() - 2);
      continue;
    }
    const std::size_t equals = line.find('=');
    if (current == section && equals != std::string::npos && Trimmed(line.substr(0, equals)) == key)
      return Trimmed(line.substr(equals + 1));
  }
  return {};
}

bool LooksLikeVersion(const std::string& text) {
  return !text.empty() && text.size() < 64 && std::isdigit(static_cast<unsigned char>(text[0]));
}

}  // namespace

std::string VersionFromIni(const std::string& platformIni, const std::string& applicationIni) {
  const std::string milestone = IniValue(platformIni, "Build", "Milestone");
  if (LooksLikeVersion(milestone)) return milestone;
  const std::string app = IniValue(applicationIni, "App", "Version");
  return LooksLikeVersion(app) ? app : std::string();
}

std::string VersionBesideExecutable(const std::filesystem::path& folder) {
  return VersionFromIni(FileHead(folder / "platform.ini", kMostIniBytes),
                        FileHead(folder / "application.ini", kMostIniBytes));
}

}  // namespace orvix
