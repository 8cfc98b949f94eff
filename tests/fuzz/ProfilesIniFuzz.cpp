// libFuzzer target: the texts that lead to a Firefox profile and its version:
// profiles.ini, platform.ini and application.ini, and a Windows command line.
// The input is two texts cut at a separator byte: the first is profiles.ini
// and platform.ini, the second a profile's name and application.ini; the whole
// input is the command line. Built and run by tools/fuzz.sh under
// AddressSanitizer and UndefinedBehaviorSanitizer.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "browser/FirefoxPreferences.h"
#include "browser/MozillaVersion.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

bool Within(const std::string& part, const std::string& text) { return text.find(part) != std::string::npos; }

// A profile is one profiles.ini lists: a Path= as written in the text.
void CheckProfile(const std::optional<orvix::ProfileEntry>& profile, const std::string& ini) {
  if (!profile) return;
  if (profile->path.empty() || !Within(profile->path, ini)) std::abort();
  const std::string folder = orvix::WindowsProfileFolder("C:\\Users\\u\\AppData\\Roaming\\Mozilla\\Firefox", *profile);
  if (folder.find('/') != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> texts = orvix::fuzz::Texts(data, size, 2);
  const std::string& ini = texts[0];

  CheckProfile(orvix::DefaultProfileInIni(ini), ini);
  const std::optional<orvix::ProfileEntry> named = orvix::ProfileNamedInIni(ini, texts[1]);
  if (texts[1].empty() && named) std::abort();
  CheckProfile(named, ini);
  CheckProfile(orvix::ProfileNamedInIni(ini, "default"), ini);

  // A version begins with a digit, is short, and is written in one of the files.
  const std::string version = orvix::VersionFromIni(ini, texts[1]);
  if (!version.empty() && (version.size() >= 64 || !std::isdigit(static_cast<unsigned char>(version[0])) ||
                           !(Within(version, ini) || Within(version, texts[1]))))
    std::abort();

  // Every character of the arguments comes from the line: quotes and
  // escaping backslashes only ever go.
  const std::string line(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> args = orvix::WindowsCommandLineArguments(line);
  std::size_t characters = 0;
  for (const std::string& arg : args) characters += arg.size();
  if (characters > size || args.size() > size) std::abort();
  for (const std::string& found : {orvix::ProfileFolderInArguments(args), orvix::ProfileNameInArguments(args)}) {
    bool given = found.empty();
    for (std::size_t i = 1; i < args.size(); ++i) given = given || args[i] == found;
    if (!given) std::abort();
  }
  return 0;
}
