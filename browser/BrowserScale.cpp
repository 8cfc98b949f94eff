#include "browser/BrowserScale.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "browser/DecimalNumber.h"

namespace orvix {

namespace {

constexpr const char kForceScaleSwitch[] = "force-device-scale-factor";
constexpr const char kDevPixelsPerPx[] = "layout.css.devPixelsPerPx";

// A decimal number and nothing else ("1.25"), not even a blank before it.
std::optional<double> Number(const std::string& text) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
  return WholeDecimalNumber(text);
}

int DpiOfFactor(double factor) {
  return static_cast<int>(std::lround(std::min(factor, kMostBrowserScaleFactor) * kDefaultDpi));
}

// Chromium's switch: "--name=value" (or "-name=value"), the last one
// counting; none after a bare "--". A value it cannot read is taken as 1.
std::optional<std::string> ForcedScaleSwitch(const std::vector<std::string>& arguments) {
  std::optional<std::string> found;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    if (arg == "--") break;
    const std::size_t dashes = arg.compare(0, 2, "--") == 0 ? 2 : arg.compare(0, 1, "-") == 0 ? 1 : 0;
    if (dashes == 0) continue;
    const std::size_t nameEnd = arg.find('=', dashes);
    if (arg.compare(dashes, nameEnd == std::string::npos ? std::string::npos : nameEnd - dashes, kForceScaleSwitch) != 0)
      continue;
    found = arg;
  }
  return found;
}

}  // namespace

BrowserScale BrowserScaleOf(BrowserFamily family, int monitorDpi, const std::vector<std::string>& arguments,
                            const std::string& devPixelsPerPx) {
  BrowserScale scale{monitorDpi, {}};
  if (family == BrowserFamily::Chromium) {
    if (const std::optional<std::string> set = ForcedScaleSwitch(arguments)) {
      const std::size_t equals = set->find('=');
      const std::optional<double> factor =
          equals == std::string::npos ? std::nullopt : Number(set->substr(equals + 1));
      scale.dpi = DpiOfFactor(factor && *factor > 0 ? *factor : 1.0);
      scale.setBy = *set;
    }
  } else if (family == BrowserFamily::Firefox) {
    const std::optional<double> factor = Number(devPixelsPerPx);
    if (factor && *factor > 0) {
      scale.dpi = DpiOfFactor(*factor);
      scale.setBy = std::string(kDevPixelsPerPx) + " = " + devPixelsPerPx;
    }
  }
  return scale;
}

BrowserScale BrowserScaleOf(Desktop& desktop, WindowId window, BrowserFamily family) {
  const int monitorDpi = desktop.WindowDpi(window);
  if (family == BrowserFamily::Chromium)
    return BrowserScaleOf(family, monitorDpi, desktop.WindowProcessArguments(window), {});
  if (family == BrowserFamily::Firefox)
    return BrowserScaleOf(family, monitorDpi, {}, desktop.WindowBrowserPreference(window, kDevPixelsPerPx));
  return BrowserScale{monitorDpi, {}};
}

}  // namespace orvix
