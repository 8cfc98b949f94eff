#include "settings/CConfig.h"

#include <utility>

#include "platform/ModulePath.h"
#include "settings/ProfileFile.h"

namespace orvix {

namespace {

// The platform's string buffer for one value.
constexpr std::size_t kValueBufferSize = 32767;

}  // namespace

CConfig::CConfig() : path_(FileNextToExecutable(kSettingsFileName)) {}

CConfig::CConfig(std::string path) : path_(std::move(path)) {}

CConfig::~CConfig() = default;

std::int32_t CConfig::GetInt(std::string_view section, std::string_view key, std::int32_t defaultValue) const {
  return static_cast<std::int32_t>(ProfileReadInt(path_, section, key, defaultValue));
}

std::string CConfig::GetString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
  std::string value = ProfileReadString(path_, section, key, defaultValue, kValueBufferSize);
  value.shrink_to_fit();
  return value;
}

ProfileWriteResult CConfig::WriteInt(std::string_view section, std::string_view key, std::int32_t value) {
  return WriteString(section, key, std::to_string(value));
}

ProfileWriteResult CConfig::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  return ProfileWriteString(path_, section, key, value);
}

}  // namespace orvix
