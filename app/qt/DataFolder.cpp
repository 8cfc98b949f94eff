#include "app/qt/DataFolder.h"

#include <filesystem>
#include <system_error>

namespace orvix::qtapp {

std::string DataFolder(const std::string& programFolder) {
  if (programFolder.empty()) return {};
  for (const char* place : {"../share/corvana-orvix", "share/corvana-orvix"}) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(programFolder) / place;
    if (!std::filesystem::is_directory(folder, error)) continue;
    const std::filesystem::path canonical = std::filesystem::canonical(folder, error);
    if (!error) return canonical.string();
  }
  return {};
}

}  // namespace orvix::qtapp
