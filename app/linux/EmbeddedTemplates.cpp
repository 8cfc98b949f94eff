#include "app/linux/EmbeddedTemplates.h"

#include "screen/image/BmpFile.h"

namespace orvix::linuxapp {

bool EmbeddedTemplates::Load(int id, CxImage& out) {
  for (const EmbeddedFile& file : EmbeddedTemplateFiles()) {
    if (file.id == id) return DecodeBmp(std::vector<std::uint8_t>(file.bytes, file.bytes + file.size), out);
  }
  out.Destroy();
  return false;
}

}  // namespace orvix::linuxapp
