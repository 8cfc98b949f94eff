#include "platform/x11/ProgramVersion.h"

#include <unistd.h>

#include <cctype>
#include <climits>
#include <sstream>

#include "platform/FileHead.h"

namespace orvix::x11 {

namespace {

constexpr std::size_t kMostIniBytes = 64 * 1024;

std::string Trimmed(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

// The value of `key` in `section` of an ini text; empty when absent.
std::string IniValue(const std::string& text, const std::string& section, const std::string& key) {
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

std::string VersionFromIni(const std::string& applicationIni, const std::string& platformIni) {
  const std::string app = IniValue(applicationIni, "App", "Version");
  if (LooksLikeVersion(app)) return app;
  const std::string milestone = IniValue(platformIni, "Build", "Milestone");
  return LooksLikeVersion(milestone) ? milestone : std::string();
}

std::string ProgramVersionOfProcess(long pid) {
  if (pid <= 0) return {};
  char target[PATH_MAX];
  const std::string link = "/proc/" + std::to_string(pid) + "/exe";
  const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
  if (length <= 0) return {};
  const std::string executable(target, static_cast<std::size_t>(length));
  const std::size_t slash = executable.rfind('/');
  if (slash == std::string::npos) return {};
  const std::string folder = executable.substr(0, slash + 1);
  return VersionFromIni(FileHead(folder + "application.ini", kMostIniBytes), FileHead(folder + "platform.ini", kMostIniBytes));
}

}  // namespace orvix::x11
