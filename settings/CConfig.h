// Short-lived accessor of the settings file Tessor.ini. It caches nothing:
// every read and write goes to the file.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/ProfileFile.h"

namespace orvix {

class CConfig {
 public:
  // The settings file next to the executable, whatever the current directory.
  CConfig();
  // Another settings file (tests, tools).
  explicit CConfig(std::string path);
  virtual ~CConfig();

  // The default when the file, section or key is missing or the value empty;
  // otherwise the number the value begins with, 0 when it begins with none.
  std::int32_t GetInt(std::string_view section, std::string_view key, std::int32_t defaultValue) const;
  // The value (at most 32766 characters), the default when the key is missing;
  // a present key with an empty value gives the empty text.
  std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue) const;

  // A failed write leaves the file as it was and says why.
  ProfileWriteResult WriteInt(std::string_view section, std::string_view key, std::int32_t value);
  ProfileWriteResult WriteString(std::string_view section, std::string_view key, std::string_view value);

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Name of the settings file.
inline constexpr const char* kSettingsFileName = "Tessor.ini";

}  // namespace orvix
