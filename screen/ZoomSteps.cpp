#include "screen/ZoomSteps.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/Desktop.h"

namespace orvix {

namespace {

// The zoom at which scale x zoom draws the game 1:1. Firefox rounds the
// product to whole app units (60 per CSS pixel), so at 150 % its 67 % comes
// out as exactly 1, and its 70 % as 60 / 57; no zoom of either browser fits
// 175 %. Internet Explorer and the old Edge frame get no presses.
struct ExactZoom {
  BrowserFamily family;
  int scalePercent;
  int zoomPermille;
};

constexpr ExactZoom kExactZooms[] = {
    {BrowserFamily::Chromium, 125, 800}, {BrowserFamily::Chromium, 150, 667}, {BrowserFamily::Chromium, 200, 500},
    {BrowserFamily::Chromium, 300, 333}, {BrowserFamily::Firefox, 125, 800},  {BrowserFamily::Firefox, 150, 670},
    {BrowserFamily::Firefox, 200, 500},
};

// The first Firefox whose default steps are tenths.
constexpr int kFirefoxTenthsMajor = 153;

std::optional<int> PressesThrough(const ZoomStepList& steps, int zoomPermille) {
  const auto at = std::find(steps.begin(), steps.end(), zoomPermille);
  if (at == steps.end()) return std::nullopt;
  return static_cast<int>(at - steps.begin()) + 1;
}

std::optional<int> ExactZoomFor(BrowserFamily family, int dpi) {
  for (const ExactZoom& exact : kExactZooms)
    // Exact scales only: 119 dpi is not 125 %.
    if (exact.family == family && dpi * 100 == exact.scalePercent * kDefaultDpi) return exact.zoomPermille;
  return std::nullopt;
}

std::optional<int> MajorVersion(const std::string& version) {
  if (version.empty() || !std::isdigit(static_cast<unsigned char>(version[0]))) return std::nullopt;
  const long major = std::strtol(version.c_str(), nullptr, 10);
  if (major <= 0 || major > 100000) return std::nullopt;
  return static_cast<int>(major);
}

}  // namespace

const ZoomStepList& ChromiumZoomSteps() {
  static const ZoomStepList steps{900, 800, 750, 667, 500, 333, 250};
  return steps;
}

const ZoomStepList& FirefoxTenthsZoomSteps() {
  static const ZoomStepList steps{900, 800, 700, 600, 500, 400, 300, 200};
  return steps;
}

const ZoomStepList& FirefoxClassicZoomSteps() {
  static const ZoomStepList steps{900, 800, 670, 500, 300};
  return steps;
}

std::optional<ZoomStepList> ParseZoomValues(const std::string& text) {
  ZoomStepList below;
  bool hasOne = false;
  std::stringstream items(text);
  std::string item;
  while (std::getline(items, item, ',')) {
    const char* begin = item.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin || *end != '\0' || !std::isfinite(value) || value <= 0 || value > 100) return std::nullopt;
    const int permille = static_cast<int>(std::lround(value * 1000));
    if (permille == 1000) hasOne = true;
    if (permille < 1000) below.push_back(permille);
  }
  // Ctrl+0 is the step 1; a list without it is no list Ctrl+minus counts from.
  if (!hasOne) return std::nullopt;
  std::sort(below.begin(), below.end(), std::greater<int>());
  below.erase(std::unique(below.begin(), below.end()), below.end());
  return below;
}

std::optional<ZoomStepList> FirefoxZoomSteps(const std::string& version, const std::string& zoomValuesPreference) {
  if (!zoomValuesPreference.empty()) {
    if (std::optional<ZoomStepList> set = ParseZoomValues(zoomValuesPreference)) return set;
  }
  const std::optional<int> major = MajorVersion(version);
  if (!major) return std::nullopt;
  return *major >= kFirefoxTenthsMajor ? FirefoxTenthsZoomSteps() : FirefoxClassicZoomSteps();
}

int ScalePercentOfDpi(int dpi) { return (dpi * 100 + kDefaultDpi / 2) / kDefaultDpi; }

std::optional<int> ZoomOutPresses(BrowserFamily family, int dpi, const std::optional<ZoomStepList>& steps) {
  if (dpi == kDefaultDpi) return 0;
  const std::optional<int> exact = ExactZoomFor(family, dpi);
  if (!exact) return std::nullopt;
  if (steps) return PressesThrough(*steps, *exact);
  if (family != BrowserFamily::Firefox) return std::nullopt;
  const std::optional<int> tenths = PressesThrough(FirefoxTenthsZoomSteps(), *exact);
  const std::optional<int> classic = PressesThrough(FirefoxClassicZoomSteps(), *exact);
  return tenths == classic ? tenths : std::nullopt;
}

std::optional<int> ZoomOutPresses(BrowserFamily family, int dpi) {
  return ZoomOutPresses(family, dpi,
                        family == BrowserFamily::Chromium ? std::optional<ZoomStepList>(ChromiumZoomSteps())
                                                          : std::nullopt);
}

std::string ZoomAdvice(BrowserFamily family, int dpi, const std::optional<ZoomStepList>& steps) {
  if (family == BrowserFamily::None || ZoomOutPresses(family, dpi, steps)) return {};
  // The usual display scales at which this browser, with these steps, does
  // draw the game at its own size: 100 % always.
  std::vector<int> fitting{100};
  for (const int scale : {125, 150, 200})
    if (ZoomOutPresses(family, scale * kDefaultDpi / 100, steps)) fitting.push_back(scale);
  std::string scales;
  for (std::size_t i = 0; i < fitting.size(); ++i) {
    if (i > 0) scales += i + 1 == fitting.size() ? " or " : ", ";
    scales += std::to_string(fitting[i]);
  }
  const std::string unscaled = family == BrowserFamily::Firefox
                                   ? "set layout.css.devPixelsPerPx to 1 in Firefox's about:config."
                                   : "start Chrome or Edge with --force-device-scale-factor=1.";
  return "The game's monitor is scaled to " + std::to_string(ScalePercentOfDpi(dpi)) +
         " %, where no browser zoom shows the game at its own size. Set the display scaling of that monitor to " +
         scales + " %, or " + unscaled;
}

std::string ZoomAdvice(BrowserFamily family, int dpi) {
  return ZoomAdvice(family, dpi,
                    family == BrowserFamily::Chromium ? std::optional<ZoomStepList>(ChromiumZoomSteps())
                                                      : std::nullopt);
}

}  // namespace orvix
