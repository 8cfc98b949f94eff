// The news ticker's fixed settings: where the news comes from, which
// categories this program shows, and its colours.
#pragma once
#include <string>
#include <vector>

#include "platform/Types.h"
#include "settings/WebAddresses.h"

namespace orvix {

// The maker's news file is kTickerTextAddress, with the other web addresses.

// Set only by tests, to point the ticker at a server of their own on this
// machine. Only addresses of this machine are taken from it (IsLocalAddress).
inline constexpr const char* kTickerAddressVariable = "ORVIX_TICKER_ADDRESS";

// `overrideAddress` when it names this machine only, else kTickerTextAddress.
std::string ChooseTickerAddress(const char* overrideAddress);
// ChooseTickerAddress with the environment's kTickerAddressVariable.
std::string TickerTextAddress();

// Items for everyone, for this game, for casino games and for the game site.
std::vector<std::string> DefaultTickerKeywords();

inline constexpr Colour kTickerTextColour = 0xFFFFFF;        // white
inline constexpr Colour kTickerBackgroundColour = 0x0000FF;  // red

}  // namespace orvix
