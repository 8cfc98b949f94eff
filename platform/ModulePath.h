// Where the executable lives, and full file names relative to it (the
// start-up sound). Both work on Windows path text, also in the native build.
#pragma once
#include <string>

namespace orvix {

// The executable's directory without a trailing backslash: its full file name
// up to, not including, the last backslash (natively also the last slash).
std::string GetModuleDirectory();

// `fileName` unchanged when it carries a drive ("D:\a.wav"); otherwise taken
// relative to `baseDirectory`: C:\Games\App + snd\a.wav gives
// C:\Games\App\snd\a.wav. A name beginning with backslashes, even two, is
// relative too (its directory part is appended to the base as plain text).
std::string MakeFullPath(const std::string& baseDirectory, const std::string& fileName);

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
