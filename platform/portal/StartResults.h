// What the remote desktop portal's Start answers with, read from its results:
// the screens shared (PipeWire nodes with their place and size on the
// desktop), the devices the user allowed, and the token for the next start.
// Values of the wrong type count as missing.
#pragma once
#include <gio/gio.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvix::portal {

// The device bits of AvailableDeviceTypes, SelectDevices and Start's `devices`.
constexpr std::uint32_t kKeyboard = 1;
constexpr std::uint32_t kPointer = 2;

struct SharedStream {
  std::uint32_t node = 0;
  // Where the screen is on the desktop and how large, in the compositor's
  // logical coordinates (pixels at 100 % scaling); unset when not told.
  std::optional<int> x, y;
  std::optional<int> width, height;
  std::optional<std::uint32_t> sourceType;  // 1 a monitor, 2 a window, 4 virtual
};

struct StartResults {
  std::vector<SharedStream> streams;
  std::optional<std::uint32_t> devices;
  std::string restoreToken;
};

// `results` is the a{sv} of the Response signal; null gives empty results.
StartResults ReadStartResults(GVariant* results);

}  // namespace orvix::portal
