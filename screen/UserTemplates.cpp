#include "screen/UserTemplates.h"

#include <filesystem>
#include <system_error>

#include "screen/image/BmpFile.h"
#include "screen/TemplateTable.h"
#include "platform/ModulePath.h"

namespace orvix {

namespace {
// A template is a few hundred bytes; anything far larger is not one, and is not read.
constexpr std::uintmax_t kLargestTemplateFile = 1 << 20;
}  // namespace

UserTemplates::UserTemplates(TemplateSource& builtIn, std::string folder)
    : builtIn_(builtIn), folder_(std::move(folder)) {
  for (const TemplateSize& entry : SearchedTemplates()) {
    const std::string file = UserTemplateFile(folder_, entry.id);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) continue;  // no file: the built-in template
    const auto refuse = [&](std::string reason) { refusals_.push_back({entry.id, file, std::move(reason)}); };
    if (!std::filesystem::is_regular_file(status)) {
      refuse("is not a file");
      continue;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
      refuse("cannot be read");
      continue;
    }
    if (size > kLargestTemplateFile) {
      refuse("is too large for a template (" + std::to_string(size) + " bytes)");
      continue;
    }
    CxImage image;
    BmpFacts facts;
    if (!LoadBmpFile(file, image, &facts)) {
      refuse(facts.refusal.empty() ? "cannot be read" : facts.refusal);
      continue;
    }
    if (facts.fileBitsPerPixel != 24) {
      refuse("is " + std::to_string(facts.fileBitsPerPixel) + " bits per pixel; templates are 24");
      continue;
    }
    if (image.GetWidth() != static_cast<std::uint32_t>(entry.width) ||
        image.GetHeight() != static_cast<std::uint32_t>(entry.height)) {
      refuse("is " + std::to_string(image.GetWidth()) + " x " + std::to_string(image.GetHeight()) + "; template " +
             std::to_string(entry.id) + " is " + std::to_string(entry.width) + " x " + std::to_string(entry.height));
      continue;
    }
    replacements_.emplace(entry.id, std::move(image));
  }
}

bool UserTemplates::Load(int id, CxImage& out) {
  const auto found = replacements_.find(id);
  if (found == replacements_.end()) return builtIn_.Load(id, out);
  out = found->second;
  return true;
}

std::vector<int> UserTemplates::Replaced() const {
  std::vector<int> ids;
  for (const TemplateSize& entry : SearchedTemplates())
    if (replacements_.count(entry.id)) ids.push_back(entry.id);
  return ids;
}

std::string UserTemplatesFolder() {
  const char separator = PathSeparator();
  return GetModuleDirectory() + separator + "templates" + separator;
}

std::string UserTemplateFile(const std::string& folder, int id) { return folder + std::to_string(id) + ".bmp"; }

}  // namespace orvix
