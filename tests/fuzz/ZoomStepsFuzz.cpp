// libFuzzer target: a Firefox's toolkit.zoomManager.zoomValues and version, and
// the browser scales set by hand (Chromium's --force-device-scale-factor,
// Firefox's layout.css.devPixelsPerPx), through the zoom lists and on to the
// presses and the advice made of them, as the zoom reset and the scan use
// them. The input is four texts cut at a separator byte: the version, the
// zoomValues preference, the devPixelsPerPx preference and Chromium's
// arguments (NUL-separated). Built and run by tools/fuzz.sh under
// AddressSanitizer and UndefinedBehaviorSanitizer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "browser/BrowserScale.h"
#include "browser/ZoomPresses.h"
#include "browser/ZoomSteps.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using orvix::BrowserFamily;
using orvix::ZoomLadder;
using orvix::ZoomStepList;

// A ladder: ascending without repeats, 100 % on it, every zoom above 0 and at
// most the 100x a zoomValues item may be (in thousandths).
void CheckLadder(const ZoomLadder& ladder) {
  bool hasOne = false;
  for (std::size_t i = 0; i < ladder.size(); ++i) {
    if (ladder[i] < 0 || ladder[i] > 100000 || (i > 0 && ladder[i] <= ladder[i - 1])) std::abort();
    hasOne = hasOne || ladder[i] == 1000;
  }
  if (!hasOne) std::abort();
}

// Steps below 100 %, largest first.
void CheckSteps(const ZoomStepList& steps) {
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (steps[i] < 0 || steps[i] >= 1000 || (i > 0 && steps[i] >= steps[i - 1])) std::abort();
}

void CheckPresses(const std::optional<int>& presses, std::size_t rungs) {
  if (presses && (*presses > static_cast<int>(rungs) || *presses < -static_cast<int>(rungs))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> texts = orvix::fuzz::Texts(data, size, 4);
  const std::string& version = texts[0];
  const std::string& zoomValues = texts[1];
  const std::string& devPixelsPerPx = texts[2];
  std::vector<std::string> arguments{"chromium"};
  for (std::size_t begin = 0; begin < texts[3].size();) {
    const std::size_t end = std::min(texts[3].find('\0', begin), texts[3].size());
    arguments.push_back(texts[3].substr(begin, end - begin));
    begin = end + 1;
  }

  const std::optional<ZoomLadder> parsed = orvix::ParseZoomLadder(zoomValues);
  if (parsed) CheckLadder(*parsed);
  const std::optional<ZoomStepList> values = orvix::ParseZoomValues(zoomValues);
  if (values.has_value() != parsed.has_value()) std::abort();
  if (values) CheckSteps(*values);
  const std::optional<ZoomLadder> ladder = orvix::FirefoxZoomLadder(version, zoomValues);
  if (ladder) CheckLadder(*ladder);
  const std::optional<ZoomStepList> steps = orvix::FirefoxZoomSteps(version, zoomValues);
  if (steps.has_value() != ladder.has_value()) std::abort();
  if (steps) CheckSteps(*steps);
  // A preference set is the list, whatever the version says.
  if (!zoomValues.empty() && ladder != parsed) std::abort();

  for (const BrowserFamily family : {BrowserFamily::Chromium, BrowserFamily::Firefox}) {
    for (const int monitorDpi : {96, 144}) {
      const orvix::BrowserScale scale = orvix::BrowserScaleOf(family, monitorDpi, arguments, devPixelsPerPx);
      if (scale.setBy.empty() && scale.dpi != monitorDpi) std::abort();  // the monitor's, unless set
      // The scale goes on as the zoom reset and the scan take it.
      const std::optional<ZoomStepList> familySteps =
          family == BrowserFamily::Chromium ? std::optional<ZoomStepList>(orvix::ChromiumZoomSteps()) : steps;
      const std::optional<ZoomLadder> familyLadder =
          family == BrowserFamily::Chromium ? std::optional<ZoomLadder>(orvix::ChromiumZoomLadder()) : ladder;
      const std::optional<int> out = orvix::ZoomOutPresses(family, scale.dpi, familySteps);
      if (out && (*out < 0 || (familySteps && *out > static_cast<int>(familySteps->size())))) std::abort();
      orvix::ZoomAdvice(family, scale.dpi, familySteps, scale.setBy);
      // Never more presses than rungs (an unknown Firefox ladder: its own lists').
      const std::size_t rungs = familyLadder ? familyLadder->size() : orvix::FirefoxTenthsZoomLadder().size();
      for (const int defaultZoom : {1000, 900, 1100, 333})
        CheckPresses(orvix::ZoomPressesAfterReset(family, scale.dpi, familyLadder, defaultZoom), rungs);
    }
  }
  return 0;
}
