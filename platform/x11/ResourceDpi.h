// The display scale an X desktop announces: Xft.dpi in the resource database.
#pragma once
#include <string>

namespace orvix::x11 {

// Xft.dpi of the resource text (the RESOURCE_MANAGER property's format),
// rounded; 96 when it is missing, unparsable or out of reason.
int DpiFromResources(const std::string& resources);

}  // namespace orvix::x11
