// Templates from the program's own bitmap resources (the product's source).
#pragma once
#include "screen/image/TemplateSource.h"

namespace orvix::win32 {

class ResourceTemplates : public TemplateSource {
 public:
  [[nodiscard]] bool Load(int id, CxImage& out) override;
};

}  // namespace orvix::win32
