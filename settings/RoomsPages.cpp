#include "settings/RoomsPages.h"

#include "res/resource.h"
#include "settings/WebAddresses.h"

namespace orvix {

std::optional<std::string> RoomsPageAddress(int commandId) {
  struct Room {
    int command;
    const char* tab;
  } static constexpr kRooms[] = {{ID_ROOMS_TOPICS, "topics"}, {ID_ROOMS_TEENS, "teens"}, {ID_ROOMS_20S, "20s"},
                                 {ID_ROOMS_30S, "30s"},       {ID_ROOMS_40S, "40s"},     {ID_ROOMS_50PLUS, "50"}};
  for (const Room& room : kRooms)
    if (room.command == commandId)
      return std::string(kGameSiteAddress) + kGameCommunityPath + "?tab=" + room.tab;
  return std::nullopt;
}

}  // namespace orvix
