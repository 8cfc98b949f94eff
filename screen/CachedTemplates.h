// Decoded templates kept for the life of the program: a search cycle asks for
// the same few templates every time, and they never change while it runs.
#pragma once
#include <map>

#include "screen/image/CxImage.h"
#include "screen/image/TemplateSource.h"

namespace orvix {

class CachedTemplates : public TemplateSource {
 public:
  explicit CachedTemplates(TemplateSource& source) : source_(source) {}

  // The decoded template, loaded from the source the first time; null when the
  // source has no such template (asked again, the source is asked again too).
  const CxImage* Get(int id);
  [[nodiscard]] bool Load(int id, CxImage& out) override;

 private:
  TemplateSource& source_;
  std::map<int, CxImage> decoded_;
};

}  // namespace orvix
