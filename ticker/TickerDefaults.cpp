#include "ticker/TickerDefaults.h"

#include <cstdlib>
#include <string_view>

namespace orvix {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Loopback only, with a port or a path right after the host, so that
// "http://localhost.example.com/" does not pass.
bool IsLocalAddress(std::string_view address) {
  for (std::string_view host : {"http://127.0.0.1", "http://localhost"}) {
    if (StartsWithNoCase(address, host) && address.size() > host.size() &&
        (address[host.size()] == ':' || address[host.size()] == '/')) {
      return true;
    }
  }
  return StartsWithNoCase(address, "file:");
}

}  // namespace

std::string ChooseTickerAddress(const char* overrideAddress) {
  if (overrideAddress && IsLocalAddress(overrideAddress)) return overrideAddress;
  return kTickerTextAddress;
}

std::string TickerTextAddress() { return ChooseTickerAddress(std::getenv(kTickerAddressVariable)); }

std::vector<std::string> DefaultTickerKeywords() { return {"ALL", "CORVANA", "CASINO", "POGO"}; }

}  // namespace orvix
