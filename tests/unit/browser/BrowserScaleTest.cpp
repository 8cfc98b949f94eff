// The scale a browser draws at: its own setting over its monitor's.
#include "browser/BrowserScale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orvix;

TEST(BrowserScale, ChromiumsSwitchOverTheMonitor) {
  struct Case {
    std::vector<std::string> arguments;
    int dpi;
    std::string setBy;
  } cases[] = {
      {{"/usr/lib/chromium/chromium", "--force-device-scale-factor=1"}, 96, "--force-device-scale-factor=1"},
      {{"chrome.exe", "--force-device-scale-factor=1.25", "--new-window"}, 120, "--force-device-scale-factor=1.25"},
      {{"chrome", "-force-device-scale-factor=2"}, 192, "-force-device-scale-factor=2"},
      // The last one counts; one Chromium cannot read is 1.
      {{"chrome", "--force-device-scale-factor=2", "--force-device-scale-factor=1.5"}, 144,
       "--force-device-scale-factor=1.5"},
      {{"chrome", "--force-device-scale-factor=abc"}, 96, "--force-device-scale-factor=abc"},
      {{"chrome", "--force-device-scale-factor"}, 96, "--force-device-scale-factor"},
      {{"chrome", "--force-device-scale-factor= 2"}, 96, "--force-device-scale-factor= 2"},
      // kMostBrowserScaleFactor (100, 9600 dpi) and past it, where a factor
      // counts as that: 5e5 was once a dpi whose percent overflowed an int.
      {{"chrome", "--force-device-scale-factor=100"}, 9600, "--force-device-scale-factor=100"},
      {{"chrome", "--force-device-scale-factor=100.01"}, 9600, "--force-device-scale-factor=100.01"},
      {{"chrome", "--force-device-scale-factor=5e5"}, 9600, "--force-device-scale-factor=5e5"},
      {{"chrome", "--force-device-scale-factor=1e300"}, 9600, "--force-device-scale-factor=1e300"},
      // Not the switch: the monitor's 144.
      {{"chrome", "--force-device-scale-factors=1"}, 144, ""},
      {{"chrome", "--", "--force-device-scale-factor=1"}, 144, ""},
      {{"--force-device-scale-factor=1"}, 144, ""},  // the program's own name
      {{"chrome", "http://x/?--force-device-scale-factor=1"}, 144, ""},
      {{}, 144, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? std::string("(none)") : c.arguments.back());
    const BrowserScale scale = BrowserScaleOf(BrowserFamily::Chromium, 144, c.arguments, "");
    EXPECT_EQ(scale.dpi, c.dpi);
    EXPECT_EQ(scale.setBy, c.setBy);
  }
  // A Firefox takes no Chromium switch.
  EXPECT_EQ(BrowserScaleOf(BrowserFamily::Firefox, 144, {"firefox", "--force-device-scale-factor=1"}, "").dpi, 144);
}

TEST(BrowserScale, FirefoxsDevPixelsPerPxOverTheMonitor) {
  struct Case {
    std::string preference;
    int dpi;
  } cases[] = {
      {"1", 96}, {"1.0", 96}, {"1.5", 144}, {"2", 192}, {"1.25", 120},
      // kMostBrowserScaleFactor and past it.
      {"100", 9600}, {"100.01", 9600}, {"1e300", 9600},
      // Its default -1, zero, and what is no number: the monitor's.
      {"-1.0", 144}, {"-1", 144}, {"0", 144}, {"", 144}, {"abc", 144}, {"1.5x", 144}, {" 1", 144}, {"nan", 144},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preference);
    const BrowserScale scale = BrowserScaleOf(BrowserFamily::Firefox, 144, {}, c.preference);
    EXPECT_EQ(scale.dpi, c.dpi);
    EXPECT_EQ(scale.setBy.empty(), c.dpi == 144 && c.preference != "1.5");
  }
  EXPECT_EQ(BrowserScaleOf(BrowserFamily::Firefox, 144, {}, "1").setBy, "layout.css.devPixelsPerPx = 1");
  EXPECT_EQ(BrowserScaleOf(BrowserFamily::Chromium, 144, {}, "1").dpi, 144);
  EXPECT_EQ(BrowserScaleOf(BrowserFamily::InternetExplorer, 120, {"iexplore", "--force-device-scale-factor=1"}, "1").dpi,
            120);
}

// An override the user set is what the advice tells them to change.
TEST(BrowserScale, TheAdviceNamesTheOverride) {
  EXPECT_EQ(ZoomAdvice(BrowserFamily::Chromium, 125, ChromiumZoomSteps(), "--force-device-scale-factor=1.3"),
            "The browser is set to draw at 130 % (--force-device-scale-factor=1.3), where no browser zoom shows the "
            "game at its own size. To draw it at 100 %, start Chrome or Edge with --force-device-scale-factor=1.");
  EXPECT_EQ(ZoomAdvice(BrowserFamily::Firefox, 168, FirefoxTenthsZoomSteps(), "layout.css.devPixelsPerPx = 1.75"),
            "The browser is set to draw at 175 % (layout.css.devPixelsPerPx = 1.75), where no browser zoom shows the "
            "game at its own size. To draw it at 100 %, set layout.css.devPixelsPerPx to 1 and "
            "browser.display.os-zoom-behavior to 0 in Firefox's about:config.");
  EXPECT_EQ(ZoomAdvice(BrowserFamily::Chromium, 96, ChromiumZoomSteps(), "--force-device-scale-factor=1"), "");
  // A factor past kMostBrowserScaleFactor: the advice counts it at 10000 %
  // and names the switch as the user wrote it.
  const BrowserScale far =
      BrowserScaleOf(BrowserFamily::Chromium, 96, {"chrome", "--force-device-scale-factor=5e5"}, "");
  EXPECT_EQ(ZoomAdvice(BrowserFamily::Chromium, far.dpi, ChromiumZoomSteps(), far.setBy),
            "The browser is set to draw at 10000 % (--force-device-scale-factor=5e5), where no browser zoom shows the "
            "game at its own size. To draw it at 100 %, start Chrome or Edge with --force-device-scale-factor=1.");
}
