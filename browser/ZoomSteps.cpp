#include "browser/ZoomSteps.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "browser/DecimalNumber.h"
#include "platform/Desktop.h"

namespace orvix {

namespace {

// Firefox lays out in app units, 60 to a CSS pixel, and draws a device pixel
// as a whole number of them: round(60 / scale) at 100 %, divided by the zoom
// and rounded again. The game is drawn 1:1 where that comes out at 60: at
// 150 % its 67 % does (40 / .67 = 59.7), its 70 % does not (57); at 119 dpi
// (1.24) its 80 % does, as at 125 %.
constexpr int kFirefoxAppUnitsPerCssPixel = 60;

bool FirefoxFits(int dpi, int zoomPermille) {
  const long atFullZoom = std::lround(static_cast<double>(kFirefoxAppUnitsPerCssPixel) * kDefaultDpi / dpi);
  return std::lround(atFullZoom * 1000.0 / zoomPermille) == kFirefoxAppUnitsPerCssPixel;
}

// Chromium multiplies scale and zoom unrounded; its 2/3 and 1/3 steps are
// listed to the permille, so a step fits when it is 1 / scale to the permille.
bool ChromiumFits(int dpi, int zoomPermille) {
  return std::lround(1000.0 * kDefaultDpi / dpi) == zoomPermille;
}

bool Fits(BrowserFamily family, int dpi, int zoomPermille) {
  if (zoomPermille <= 0) return false;
  if (family == BrowserFamily::Firefox) return FirefoxFits(dpi, zoomPermille);
  if (family == BrowserFamily::Chromium) return ChromiumFits(dpi, zoomPermille);
  return false;  // Internet Explorer and the old Edge frame get no presses
}

// The first Firefox whose default steps are tenths.
constexpr int kFirefoxTenthsMajor = 153;

// The fewest presses through `steps` that draw the game 1:1 at the dpi.
std::optional<int> PressesThrough(BrowserFamily family, const ZoomStepList& steps, int dpi) {
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (Fits(family, dpi, steps[i])) return static_cast<int>(i) + 1;
  return std::nullopt;
}

std::optional<int> MajorVersion(const std::string& version) {
  if (version.empty() || !std::isdigit(static_cast<unsigned char>(version[0]))) return std::nullopt;
  const long major = std::strtol(version.c_str(), nullptr, 10);
  if (major <= 0 || major > 100000) return std::nullopt;
  return static_cast<int>(major);
}

}  // namespace

ZoomStepList StepsBelowOne(const ZoomLadder& ladder) {
  ZoomStepList below;
  for (auto it = ladder.rbegin(); it != ladder.rend(); ++it)
    if (*it < 1000) below.push_back(*it);
  return below;
}

const ZoomStepList& ChromiumZoomSteps() {
  static const ZoomStepList steps = StepsBelowOne(ChromiumZoomLadder());
  return steps;
}

const ZoomStepList& FirefoxTenthsZoomSteps() {
  static const ZoomStepList steps = StepsBelowOne(FirefoxTenthsZoomLadder());
  return steps;
}

const ZoomStepList& FirefoxClassicZoomSteps() {
  static const ZoomStepList steps = StepsBelowOne(FirefoxClassicZoomLadder());
  return steps;
}

std::optional<ZoomLadder> ParseZoomLadder(const std::string& text) {
  ZoomLadder ladder;
  std::stringstream items(text);
  std::string item;
  while (std::getline(items, item, ',')) {
    const std::optional<double> value = WholeDecimalNumber(item);
    if (!value || *value <= 0 || *value > 100) return std::nullopt;
    ladder.push_back(static_cast<int>(std::lround(*value * 1000)));
  }
  std::sort(ladder.begin(), ladder.end());
  ladder.erase(std::unique(ladder.begin(), ladder.end()), ladder.end());
  // Ctrl+0 is the step 1; a list without it is no list Ctrl+minus counts from.
  if (!std::binary_search(ladder.begin(), ladder.end(), 1000)) return std::nullopt;
  return ladder;
}

std::optional<ZoomStepList> ParseZoomValues(const std::string& text) {
  const std::optional<ZoomLadder> ladder = ParseZoomLadder(text);
  if (!ladder) return std::nullopt;
  return StepsBelowOne(*ladder);
}

const ZoomLadder& ChromiumZoomLadder() {
  static const ZoomLadder ladder{250, 333, 500, 667, 750, 800, 900, 1000, 1100, 1250, 1500, 1750, 2000, 2500, 3000, 4000, 5000};
  return ladder;
}

const ZoomLadder& FirefoxTenthsZoomLadder() {
  static const ZoomLadder ladder{200,  300,  400,  500,  600,  700,  800,  900,  1000, 1100, 1200, 1300, 1400,
                                 1500, 1600, 1700, 1800, 1900, 2000, 2200, 2400, 2600, 2800, 3000, 4000, 5000};
  return ladder;
}

const ZoomLadder& FirefoxClassicZoomLadder() {
  static const ZoomLadder ladder{300, 500, 670, 800, 900, 1000, 1100, 1200, 1330, 1500, 1700, 2000, 2400, 3000, 4000, 5000};
  return ladder;
}

std::optional<ZoomLadder> FirefoxZoomLadder(const std::string& version, const std::string& zoomValuesPreference) {
  // A list set but not readable is not the version's list either.
  if (!zoomValuesPreference.empty()) return ParseZoomLadder(zoomValuesPreference);
  const std::optional<int> major = MajorVersion(version);
  if (!major) return std::nullopt;
  return *major >= kFirefoxTenthsMajor ? FirefoxTenthsZoomLadder() : FirefoxClassicZoomLadder();
}

std::optional<int> ZoomPressesFrom(BrowserFamily family, int dpi, const ZoomLadder& ladder, int defaultPermille) {
  if (ladder.empty() || dpi <= 0 || defaultPermille <= 0) return std::nullopt;
  // Where the first press starts from, as a place between or on the rungs:
  // twice the index for a rung, odd for a gap.
  long place = 0;
  const auto at = std::lower_bound(ladder.begin(), ladder.end(), defaultPermille);
  const long index = at - ladder.begin();
  if (at != ladder.end() && *at == defaultPermille) {
    place = 2 * index;
  } else if (family == BrowserFamily::Firefox) {
    // Snapped to the nearer rung, the upper one on a tie, as Firefox snaps.
    if (at == ladder.end()) place = 2 * (index - 1);
    else if (at == ladder.begin()) place = 0;
    else place = defaultPermille - *(at - 1) < *at - defaultPermille ? 2 * (index - 1) : 2 * index;
  } else {
    place = 2 * index - 1;  // between rung index-1 and rung index
  }
  std::optional<int> best;
  for (std::size_t i = 0; i < ladder.size(); ++i) {
    if (!Fits(family, dpi, ladder[i])) continue;
    const long rung = 2 * static_cast<long>(i);
    // From a gap, the first press lands on the rung beside it.
    const long steps = place % 2 == 0 ? (place - rung) / 2 : (place > rung ? (place - rung + 1) / 2 : -((rung - place + 1) / 2));
    if (!best || std::labs(steps) < std::labs(*best)) best = static_cast<int>(steps);
  }
  return best;
}

std::optional<ZoomStepList> FirefoxZoomSteps(const std::string& version, const std::string& zoomValuesPreference) {
  const std::optional<ZoomLadder> ladder = FirefoxZoomLadder(version, zoomValuesPreference);
  if (!ladder) return std::nullopt;
  return StepsBelowOne(*ladder);
}

int ScalePercentOfDpi(int dpi) { return (dpi * 100 + kDefaultDpi / 2) / kDefaultDpi; }

std::optional<int> ZoomOutPresses(BrowserFamily family, int dpi, const std::optional<ZoomStepList>& steps) {
  if (dpi == kDefaultDpi) return 0;
  if (dpi <= 0) return std::nullopt;
  if (steps) return PressesThrough(family, *steps, dpi);
  if (family != BrowserFamily::Firefox) return std::nullopt;
  const std::optional<int> tenths = PressesThrough(family, FirefoxTenthsZoomSteps(), dpi);
  const std::optional<int> classic = PressesThrough(family, FirefoxClassicZoomSteps(), dpi);
  return tenths == classic ? tenths : std::nullopt;
}

std::optional<int> ZoomOutPresses(BrowserFamily family, int dpi) {
  return ZoomOutPresses(family, dpi,
                        family == BrowserFamily::Chromium ? std::optional<ZoomStepList>(ChromiumZoomSteps())
                                                          : std::nullopt);
}

std::string ZoomAdvice(BrowserFamily family, int dpi, const std::optional<ZoomStepList>& steps,
                       const std::string& scaleSetBy) {
  if (family == BrowserFamily::None || ZoomOutPresses(family, dpi, steps)) return {};
  const std::string unscaled = family == BrowserFamily::Firefox
                                   ? "set layout.css.devPixelsPerPx to 1 and browser.display.os-zoom-behavior to 0 in Firefox's about:config."
                                   : "start Chrome or Edge with --force-device-scale-factor=1.";
  if (!scaleSetBy.empty())
    return "The browser is set to draw at " + std::to_string(ScalePercentOfDpi(dpi)) + " % (" + scaleSetBy +
           "), where no browser zoom shows the game at its own size. To draw it at 100 %, " + unscaled;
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
