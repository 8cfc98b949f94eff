#include "browser/BrowserFamily.h"

#include "browser/BrowserClasses.h"

namespace orvix {

BrowserFamily BrowserFamilyOfClass(const std::string& className) {
  if (className.find(kInternetExplorerWindowClass) != std::string::npos) return BrowserFamily::InternetExplorer;
  if (className.find(kChromiumWindowClass) != std::string::npos) return BrowserFamily::Chromium;
  if (className.find(kFirefoxWindowClass) != std::string::npos) return BrowserFamily::Firefox;
  return BrowserFamily::None;
}

}  // namespace orvix
