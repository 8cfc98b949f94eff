// Whether an address names this machine only: the test address of the news
// ticker may point at a server or a file here, never anywhere else.
#pragma once
#include <string_view>

namespace orvix {

// "http://" with the host 127.0.0.1, localhost or [::1] (any letter case), an
// optional port of digits, and no user part; or "file://" with no host (or
// localhost) and a path on this machine, not a share on another (\\server\share).
bool IsLocalAddress(std::string_view address);

}  // namespace orvix
