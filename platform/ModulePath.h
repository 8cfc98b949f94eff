// Where the executable lives, and full file names relative to it (the
// settings file, the start-up sound, the template folder). They work on
// Windows path text, also in the native build.
#pragma once
#include <string>

namespace orvix {

// The full file name of the running executable. On Windows the module file
// name (backslash form, e.g. C:\Games\App\Orvix.exe); natively the resolved
// /proc/self/exe path as it is. Empty when unknown.
std::string ExecutablePath();

// The platform's directory separator: a backslash on Windows, a slash natively.
char PathSeparator();

// The executable's directory without a trailing backslash: its full file name
// up to, not including, the last backslash (natively also the last slash).
std::string GetModuleDirectory();

// `fileName` in the executable's directory: its full file name up to and with
// the last separator, then `fileName` (just `fileName` when the executable's
// name is unknown or has no directory).
std::string FileNextToExecutable(const std::string& fileName);

// `fileName` unchanged when it carries a drive ("D:\a.wav"); otherwise taken
// relative to `baseDirectory`: C:\Games\App + snd\a.wav gives
// C:\Games\App\snd\a.wav. A name beginning with backslashes, even two, is
// relative too (its directory part is appended to the base as plain text).
std::string MakeFullPath(const std::string& baseDirectory, const std::string& fileName);

// `fileName` taken relative to `baseDirectory` by the rules of the system the
// program runs on: MakeFullPath on Windows; elsewhere an absolute name ("/…")
// unchanged, any other appended after a slash.
std::string MakeNativeFullPath(const std::string& baseDirectory, const std::string& fileName);

// The C library's split of a file name (_splitpath): drive ("C:" when the
// second character is a colon), directory (up to and with the last '\' or
// '/'), name, and extension (from the last '.' of the rest, with the dot).
struct SplitPath {
  std::string drive;
  std::string directory;
  std::string name;
  std::string extension;
};
SplitPath SplitFilePath(const std::string& path);
// The C library's _makepath: a separator is added after a directory that lacks
// one and a dot before an extension that lacks one.
std::string MakeFilePath(const SplitPath& parts);

}  // namespace orvix
