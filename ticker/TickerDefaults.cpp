#include "ticker/TickerDefaults.h"

#include <cstdlib>

#include "ticker/LocalAddress.h"

namespace orvix {

std::string ChooseTickerAddress(const char* overrideAddress) {
  if (overrideAddress && IsLocalAddress(overrideAddress)) return overrideAddress;
  return kTickerTextAddress;
}

std::string TickerTextAddress() { return ChooseTickerAddress(std::getenv(kTickerAddressVariable)); }

std::vector<std::string> DefaultTickerKeywords() { return {"ALL", "CORVANA", "CASINO", "POGO"}; }

}  // namespace orvix
