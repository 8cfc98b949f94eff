// Templates that the user cut from their own screen: a folder `templates`
// beside the executable may hold <id>.bmp files, each replacing the built-in
// template of that id. The folder is read once, when the object is made; a
// file of the wrong depth or size, or one that cannot be read, is refused and
// the built-in template stays. Files of ids that are never searched are ignored.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "screen/image/CxImage.h"
#include "screen/image/TemplateSource.h"

namespace orvix {

struct TemplateRefusal {
  int id;
  std::string file;    // the full file name
  std::string reason;  // e.g. "is 8 bits per pixel; templates are 24"
};

class UserTemplates : public TemplateSource {
 public:
  // `folder` ends with its separator ("C:\Orvix\templates\").
  UserTemplates(TemplateSource& builtIn, std::string folder);

  [[nodiscard]] bool Load(int id, CxImage& out) override;

  const std::string& Folder() const { return folder_; }
  // Ids whose file replaced the built-in template, in table order.
  std::vector<int> Replaced() const;
  const std::vector<TemplateRefusal>& Refusals() const { return refusals_; }

 private:
  TemplateSource& builtIn_;
  std::string folder_;
  std::map<int, CxImage> replacements_;
  std::vector<TemplateRefusal> refusals_;
};

// The `templates` folder beside the running executable, with a trailing separator.
std::string UserTemplatesFolder();
// `folder` + "<id>.bmp".
std::string UserTemplateFile(const std::string& folder, int id);

}  // namespace orvix
