#include "platform/ModulePath.h"

namespace orvix {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // Repeated until none is left, so runs collapse completely.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from)) text.replace(at, from.size(), to);
}

// The executable's directory up to and with its last separator; empty when the
// name is unknown or has no directory. Windows names hold backslashes, the
// native build's path slashes.
std::string ExecutableDirectory() {
  const std::string executable = ExecutablePath();
  const std::size_t cut = executable.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : executable.substr(0, cut + 1);
}

}  // namespace

std::string GetModuleDirectory() {
  std::string directory = ExecutableDirectory();
  if (!directory.empty()) directory.pop_back();  // the separator
  return directory;
}

std::string FileNextToExecutable(const std::string& fileName) { return ExecutableDirectory() + fileName; }

SplitPath SplitFilePath(const std::string& path) {
  SplitPath parts;
  std::size_t rest = 0;
  if (path.size() >= 2 && path[1] == ':') {
    parts.drive = path.substr(0, 2);
    rest = 2;
  }
  std::size_t nameStart = rest;
  for (std::size_t i = rest; i < path.size(); ++i)
    if (IsSeparator(path[i])) nameStart = i + 1;
  parts.directory = path.substr(rest, nameStart - rest);
  const std::size_t dot = path.find_last_of('.');
  const std::size_t extensionStart = dot != std::string::npos && dot >= nameStart ? dot : path.size();
  parts.name = path.substr(nameStart, extensionStart - nameStart);
  parts.extension = path.substr(extensionStart);
  return parts;
}

std::string MakeFilePath(const SplitPath& parts) {
  std::string path;
  if (!parts.drive.empty()) path.append(1, parts.drive[0]).append(1, ':');
  if (!parts.directory.empty()) {
    path += parts.directory;
    if (!IsSeparator(path.back())) path += '\\';
  }
  path += parts.name;
  if (!parts.extension.empty()) {
    if (parts.extension[0] != '.') path += '.';
    path += parts.extension;
  }
  return path;
}

std::string MakeFullPath(const std::string& baseDirectory, const std::string& fileName) {
  std::string base = baseDirectory;
  ReplaceAll(base, "/", "\\");
  base += '\\';
  ReplaceAll(base, "\\\\", "\\");

  const SplitPath file = SplitFilePath(fileName);
  if (!file.drive.empty()) return fileName;

  const SplitPath baseParts = SplitFilePath(base);
  return MakeFilePath(SplitPath{baseParts.drive, baseParts.directory + file.directory, file.name, file.extension});
}

std::string MakeNativeFullPath(const std::string& baseDirectory, const std::string& fileName) {
#ifdef _WIN32
  return MakeFullPath(baseDirectory, fileName);
#else
  if (!fileName.empty() && fileName[0] == '/') return fileName;
  if (baseDirectory.empty()) return fileName;
  return baseDirectory.back() == '/' ? baseDirectory + fileName : baseDirectory + '/' + fileName;
#endif
}

}  // namespace orvix
