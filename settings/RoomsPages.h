// The game site's community pages behind the "Rooms" menu.
#pragma once
#include <optional>
#include <string>

namespace orvix {

// The page address for a Rooms command (32778 "Topics" ... 32785 "50+"),
// nothing for any other command.
std::optional<std::string> RoomsPageAddress(int commandId);

}  // namespace orvix
