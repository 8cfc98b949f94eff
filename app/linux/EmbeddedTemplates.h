// The reference templates built into the program: the .bmp files of res/,
// embedded at build time (cmake/EmbedTemplates.cmake), so that the program
// needs no file beside it. The Windows program has them as bitmap resources.
#pragma once
#include <cstddef>
#include <vector>

#include "screen/image/TemplateSource.h"

namespace orvix::linuxapp {

struct EmbeddedFile {
  int id;
  const unsigned char* bytes;
  std::size_t size;
};

// Every embedded template file, in the order res/resource.h names them (generated).
const std::vector<EmbeddedFile>& EmbeddedTemplateFiles();

class EmbeddedTemplates : public TemplateSource {
 public:
  // Decoded at each load, as the resources are: nothing is cached.
  [[nodiscard]] bool Load(int id, CxImage& out) override;
};

}  // namespace orvix::linuxapp
