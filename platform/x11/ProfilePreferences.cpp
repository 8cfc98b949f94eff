#include "platform/x11/ProfilePreferences.h"

#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <memory>
#include <vector>

namespace orvix::x11 {

namespace {

constexpr std::size_t kMostPrefsBytes = 4 * 1024 * 1024;
constexpr const char kLockName[] = "/.parentlock";

std::string FileText(const std::string& path, std::size_t most) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  std::string text(most, '\0');
  file.read(&text[0], static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(file.gcount()));
  return text;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// A JavaScript string literal at text[at] (after its opening quote): its
// value, and `at` moved past the closing quote; nothing when unterminated.
std::optional<std::string> StringLiteral(const std::string& text, std::size_t& at, char quote) {
  std::string value;
  while (at < text.size()) {
    const char c = text[at++];
    if (c == quote) return value;
    if (c == '\\' && at < text.size()) {
      const char escaped = text[at++];
      value += escaped == 'n' ? '\n' : escaped;
    } else {
      value += c;
    }
  }
  return std::nullopt;
}

void SkipSpace(const std::string& text, std::size_t& at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
}

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

std::optional<std::string> PreferenceInText(const std::string& text, const std::string& name) {
  std::optional<std::string> found;
  const std::string call = "user_pref(";
  for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at)) {
    at += call.size();
    SkipSpace(text, at);
    if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) continue;
    const char quote = text[at++];
    const std::optional<std::string> key = StringLiteral(text, at, quote);
    if (!key || *key != name) continue;
    SkipSpace(text, at);
    if (at >= text.size() || text[at++] != ',') continue;
    SkipSpace(text, at);
    if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) continue;
    const char valueQuote = text[at++];
    if (std::optional<std::string> value = StringLiteral(text, at, valueQuote)) found = value;
  }
  return found;
}

std::string ProfileFolderOfProcess(long pid) {
  if (pid <= 0) return {};
  const std::string proc = "/proc/" + std::to_string(pid);
  // The command line: NUL-separated arguments.
  const std::string commandLine = FileText(proc + "/cmdline", 256 * 1024);
  std::vector<std::string> args;
  for (std::size_t begin = 0; begin < commandLine.size();) {
    const std::size_t end = commandLine.find('\0', begin);
    args.push_back(commandLine.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    if ((args[i] == "--profile" || args[i] == "-profile") && !args[i + 1].empty()) return args[i + 1];
  // Else the profile's lock, which the process keeps open; of several, the
  // folder that holds preferences.
  std::unique_ptr<DIR, DirCloser> fds(opendir((proc + "/fd").c_str()));
  if (!fds) return {};
  std::string candidate;
  while (const dirent* entry = readdir(fds.get())) {
    if (entry->d_name[0] == '.') continue;
    char target[PATH_MAX];
    const std::string link = proc + "/fd/" + entry->d_name;
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    if (length <= 0) continue;
    const std::string path(target, static_cast<std::size_t>(length));
    const std::size_t lockSize = sizeof kLockName - 1;
    if (path.size() <= lockSize || path.compare(path.size() - lockSize, lockSize, kLockName) != 0) continue;
    const std::string folder = path.substr(0, path.size() - lockSize);
    if (Exists(folder + "/prefs.js") || Exists(folder + "/user.js")) return folder;
    if (candidate.empty()) candidate = folder;
  }
  return candidate;
}

std::string ProfilePreferenceOfProcess(long pid, const std::string& name) {
  const std::string folder = ProfileFolderOfProcess(pid);
  if (folder.empty()) return {};
  if (std::optional<std::string> user = PreferenceInText(FileText(folder + "/user.js", kMostPrefsBytes), name))
    return *user;
  return PreferenceInText(FileText(folder + "/prefs.js", kMostPrefsBytes), name).value_or(std::string());
}

}  // namespace orvix::x11
