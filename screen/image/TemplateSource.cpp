#include "screen/image/TemplateSource.h"

#include "screen/image/BmpFile.h"

namespace orvix {

bool BmpDirectoryTemplates::Load(int id, CxImage& out) {
  return LoadBmpFile(directory_ + "/" + std::to_string(id) + ".bmp", out);
}

}  // namespace orvix
