#include "browser/BrowserClasses.h"

#include <algorithm>
#include <cctype>

namespace orvix {

namespace {

struct BrowserClass {
  const char* x11Name;      // res_class or res_name, compared ignoring case
  const char* windowsName;  // what the same browser's window is called on Windows
};

constexpr const char* kChromium = kChromiumWindowClass;
constexpr const char* kFirefox = kFirefoxWindowClass;

// Sized by its rows: a row taken out leaves no empty one behind.
constexpr BrowserClass kBrowserClasses[] = {
    {"chromium", kChromium},
    {"chromium-browser", kChromium},
    {"google-chrome", kChromium},
    {"google-chrome-stable", kChromium},
    {"google-chrome-beta", kChromium},
    {"firefox", kFirefox},
    {"firefox-esr", kFirefox},
    {"navigator", kFirefox},  // Firefox's instance name on its browser windows
    {"mozilla-firefox", kFirefox},
};

bool EqualIgnoringCase(const std::string& a, const char* b) {
  const std::string other(b);
  return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

const char* BrowserNameOf(const std::string& name) {
  for (const BrowserClass& entry : kBrowserClasses)
    if (EqualIgnoringCase(name, entry.x11Name)) return entry.windowsName;
  return nullptr;
}

}  // namespace

const char* WindowClassOfEngine(BrowserEngine engine) {
  return engine == BrowserEngine::Chromium ? kChromiumWindowClass : kFirefoxWindowClass;
}

std::string LocatorClassName(const std::string& instance, const std::string& className) {
  if (const char* browser = BrowserNameOf(className)) return browser;
  if (const char* browser = BrowserNameOf(instance)) return browser;
  return className.empty() ? instance : className;
}

}  // namespace orvix
