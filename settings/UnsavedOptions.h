// What the options dialog tells the user when OK could not write the settings
// file: which file, why, and that the chosen options hold for this run only.
#pragma once
#include <string>

#include "settings/ProfileFile.h"

namespace orvix {

inline constexpr const char* kUnsavedOptionsTitle = "Options not saved";

std::string UnsavedOptionsMessage(const std::string& path, ProfileWriteFailure failure);

}  // namespace orvix
