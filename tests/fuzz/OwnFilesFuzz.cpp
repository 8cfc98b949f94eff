// libFuzzer target: the program's own files as the user may have edited or
// damaged them: the settings file Tessor.ini, through the profile text and the
// loading of the options with their checks, and the portal's restore token.
// The readers take a path: the input is written to one file of this process.
// Built and run by tools/fuzz.sh under AddressSanitizer and
// UndefinedBehaviorSanitizer.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/portal/RestoreTokenFile.h"
#include "settings/CConfig.h"
#include "settings/LoadSettings.h"
#include "settings/OptionValues.h"
#include "settings/ProfileText.h"
#include "settings/SettingsKeys.h"

namespace {

struct Key {
  const char* section;
  const char* name;
};
constexpr Key kKeys[] = {
    {orvix::kSectionSpeed, orvix::kKeyPlaySpeed},           {orvix::kSectionGeneral, orvix::kKeyAlwaysHint},
    {orvix::kSectionGeneral, orvix::kKeyMinimizeToTray},    {orvix::kSectionGeneral, orvix::kKeyAlwaysOnTop},
    {orvix::kSectionAutoPlay, orvix::kKeyAlwaysPlayAgain},  {orvix::kSectionAutoPlay, orvix::kKeyPlayTime},
    {orvix::kSectionAutoPlay, orvix::kKeyEditValue},        {orvix::kSectionAutoPlay, orvix::kKeyBetMax},
    {orvix::kSectionSound, orvix::kKeyPlaySoundOnStart2},   {orvix::kSectionSound, orvix::kKeySoundFile},
};
constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

// One file for this process, removed as it ends (kept for its whole life, so
// that the removal never outlives it).
const std::string& FilePath() {
  static const std::string* const path = [] {
    const auto* p = new std::string(
        (std::filesystem::temp_directory_path() / ("orvix-fuzz-own-files-" + std::to_string(getpid()))).string());
    std::atexit([] { std::remove(FilePath().c_str()); });
    return p;
  }();
  return *path;
}

// Tessor.ini as text: read back byte for byte; a write of one key changes that
// key alone.
void CheckProfileText(const std::string& bytes) {
  const orvix::ProfileText text = orvix::ProfileText::Parse(bytes);
  if (text.Bytes() != bytes) std::abort();
  std::optional<std::string> before[kKeyCount];
  for (std::size_t i = 0; i < kKeyCount; ++i) before[i] = text.Value(kKeys[i].section, kKeys[i].name);
  const std::size_t k = bytes.size() % kKeyCount;
  orvix::ProfileText written = text;
  if (!written.Set(kKeys[k].section, kKeys[k].name, "5")) {
    if (before[k] != "5" || written.Bytes() != bytes) std::abort();
    return;
  }
  const orvix::ProfileText again = orvix::ProfileText::Parse(written.Bytes());
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    const std::optional<std::string> after = again.Value(kKeys[i].section, kKeys[i].name);
    if (i == k ? after != "5" : after != before[i]) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckProfileText(bytes);

  const std::string& path = FilePath();
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) std::abort();
  }

  // LoadSettings.h: a PlaySpeed outside 1..10 becomes 7, an EditValue outside
  // 0..6 becomes 0, a play-time limit turns AlwaysPlayAgain on.
  orvix::LoadSettings(orvix::CConfig(path));
  const orvix::OptionValues& options = orvix::Options();
  if (options.PlaySpeed < orvix::kFastestPlaySpeed || options.PlaySpeed > orvix::kSlowestPlaySpeed) std::abort();
  if (options.EditValue < 0 || options.EditValue > orvix::kHighestEditValue) std::abort();
  if (options.PlayTime < orvix::kPlayTimeNeverStop && !options.AlwaysPlayAgain) std::abort();
  if (options.SoundFile.size() > 32766) std::abort();
  orvix::Options() = orvix::OptionValues{};  // each input from the same start, holding nothing

  // RestoreTokenFile.h: one line of printable characters, else nothing.
  const std::string token = orvix::portal::ReadRestoreToken(path);
  if (!token.empty()) {
    for (const unsigned char c : token)
      if (c < 0x21 || c > 0x7E) std::abort();
    std::string line = bytes;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (token != line) std::abort();
  }
  return 0;
}
