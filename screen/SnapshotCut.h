// Cutting a new template from the window snapshot: the rectangle of template
// `id`'s size with its top-left corner at a window point.
#pragma once
#include <string>

#include "platform/Types.h"
#include "screen/image/CxImage.h"

namespace orvix {

// False with a reason when `id` is not a searched template, there is no
// snapshot, or the rectangle does not lie wholly inside the snapshot.
[[nodiscard]] bool CutFromSnapshot(const CxImage& snapshot, int id, Point topLeft, CxImage& out, std::string& why);

}  // namespace orvix
