// Where reference templates come from: the program's bitmap resources on
// Windows, the same .bmp files under res/ in native tests.
#pragma once
#include <string>

#include "screen/image/CxImage.h"

namespace orvix {

class TemplateSource {
 public:
  virtual ~TemplateSource() = default;
  // Loads template `id` as a pixel image; false (and an empty image) when absent.
  [[nodiscard]] virtual bool Load(int id, CxImage& out) = 0;
};

// Reads <directory>/<id>.bmp.
class BmpDirectoryTemplates : public TemplateSource {
 public:
  explicit BmpDirectoryTemplates(std::string directory) : directory_(std::move(directory)) {}
  [[nodiscard]] bool Load(int id, CxImage& out) override;

 private:
  std::string directory_;
};

}  // namespace orvix
