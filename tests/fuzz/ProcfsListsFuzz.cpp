// libFuzzer target: a process's command line as /proc keeps it (NUL-separated,
// or written over by Chromium as one string), through the list splitter, the
// recognizer of a browser's main process and the reading of Chromium's
// switches. Built and run by tools/fuzz.sh under AddressSanitizer and
// UndefinedBehaviorSanitizer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "browser/BrowserPrograms.h"
#include "browser/ChromiumDefaultZoom.h"
#include "platform/procfs/ProcessArguments.h"
#include "platform/procfs/RunningBrowsers.h"

namespace {

// A switch's value is the rest of a --name= argument before any bare "--".
void CheckSwitch(const std::vector<std::string>& arguments, const std::string& name) {
  const std::string value = orvix::ChromiumSwitch(arguments, name);
  if (value.empty()) return;
  const auto stop = std::find(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end(), "--");
  if (std::find(arguments.begin() + (arguments.empty() ? 0 : 1), stop, "--" + name + "=" + value) == stop) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> parts = orvix::procfs::SplitNulSeparated(text);
  // The parts put back together are the text, less a last NUL.
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].find('\0') != std::string::npos) std::abort();
    if (i > 0) joined += '\0';
    joined += parts[i];
  }
  if (!text.empty() && text.back() == '\0') joined += '\0';
  if (joined != text) std::abort();

  const std::optional<orvix::BrowserEngine> engine = orvix::BrowserMainProcess(parts);
  if (engine && parts.empty()) std::abort();
  // Helpers are never a main process.
  if (engine == orvix::BrowserEngine::Chromium && !(parts.size() == 1 && parts[0].find(' ') != std::string::npos))
    for (const std::string& part : parts)
      if (part.rfind("--type=", 0) == 0) std::abort();
  // The same arguments written over as one string.
  std::string overwritten = text;
  std::replace(overwritten.begin(), overwritten.end(), '\0', ' ');
  orvix::BrowserMainProcess({overwritten});

  for (const char* name : {"profile-directory", "user-data-dir", "force-device-scale-factor", ""})
    CheckSwitch(parts, name);
  return 0;
}
