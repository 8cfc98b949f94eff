// Which X windows are browsers, by WM_CLASS as the browsers set it, and the
// Windows class name the locator then knows them by.
#include <gtest/gtest.h>

#include <string>

#include "browser/BrowserClasses.h"

using namespace orvix;

namespace {

TEST(BrowserClasses, EachBrowsersWmClassAndNothingElse) {
  struct Case {
    const char* instance;
    const char* className;
    const char* expected;
  } cases[] = {
      // As xprop shows them for Debian's Chromium and Firefox ESR, Google's Chrome and Mozilla's Firefox.
      {"chromium", "Chromium", "Chrome_WidgetWin_1"},
      {"chromium-browser", "Chromium-browser", "Chrome_WidgetWin_1"},
      {"google-chrome", "Google-chrome", "Chrome_WidgetWin_1"},
      {"google-chrome-beta", "Google-chrome-beta", "Chrome_WidgetWin_1"},
      {"Navigator", "firefox-esr", "MozillaWindowClass"},
      {"Navigator", "firefox", "MozillaWindowClass"},
      {"Navigator", "Mozilla-firefox", "MozillaWindowClass"},
      {"google-chrome-stable", "Google-chrome-stable", "Chrome_WidgetWin_1"},
      // Firefox names a window's instance by its kind (the Library is "Places"):
      // the class alone tells the browser.
      {"Places", "firefox", "MozillaWindowClass"},
      {"Places", "firefox-esr", "MozillaWindowClass"},
      {"Places", "Mozilla-firefox", "MozillaWindowClass"},
      // Firefox's own instance name counts when its class is something else.
      {"Navigator", "Librewolf", "MozillaWindowClass"},
      {"CHROMIUM", "", "Chrome_WidgetWin_1"},
      // Not browsers: their own class, else their instance.
      {"xterm", "XTerm", "XTerm"},
      {"chromium-like", "Chromium-like", "Chromium-like"},
      {"openbox", "", "openbox"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.instance << " / " << c.className);
    EXPECT_EQ(LocatorClassName(c.instance, c.className), c.expected);
  }
}

}  // namespace
