#include "screen/CachedTemplates.h"

namespace orvix {

const CxImage* CachedTemplates::Get(int id) {
  auto it = decoded_.find(id);
  if (it != decoded_.end()) return &it->second;
  CxImage image;
  if (!source_.Load(id, image) || !image.IsValid()) return nullptr;
  return &decoded_.emplace(id, std::move(image)).first->second;
}

bool CachedTemplates::Load(int id, CxImage& out) {
  const CxImage* image = Get(id);
  if (!image) {
    out.Destroy();
    return false;
  }
  out = *image;
  return true;
}

}  // namespace orvix
