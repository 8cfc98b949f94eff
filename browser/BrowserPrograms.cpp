#include "browser/BrowserPrograms.h"

#include <algorithm>
#include <iterator>

namespace orvix {

namespace {

constexpr const char* kChromiumPrograms[] = {"chromium", "chromium-browser", "chrome", "google-chrome",
                                             "google-chrome-stable", "google-chrome-beta", "google-chrome-unstable",
                                             "msedge", "microsoft-edge", "microsoft-edge-stable", "brave",
                                             "brave-browser", "vivaldi", "vivaldi-bin", "opera"};
constexpr const char* kFirefoxPrograms[] = {"firefox", "firefox-esr", "firefox-bin", "firefox-developer-edition",
                                            "librewolf", "waterfox", "floorp"};

std::string FileName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

template <std::size_t N>
bool Named(const std::string& name, const char* const (&names)[N]) {
  return std::find_if(std::begin(names), std::end(names), [&](const char* n) { return name == n; }) != std::end(names);
}

}  // namespace

std::optional<BrowserEngine> BrowserMainProcess(const std::vector<std::string>& given) {
  // Chromium writes its command line over itself as one string, its
  // arguments separated by spaces: taken apart again here.
  std::vector<std::string> arguments = given;
  if (given.size() == 1 && given[0].find(' ') != std::string::npos) {
    arguments.clear();
    for (std::size_t begin = 0; begin <= given[0].size();) {
      const std::size_t end = std::min(given[0].find(' ', begin), given[0].size());
      if (end > begin) arguments.push_back(given[0].substr(begin, end - begin));
      begin = end + 1;
    }
  }
  if (arguments.empty()) return std::nullopt;
  // Chromium names a renderer "chromium --type=renderer ..."; Firefox a content
  // process "firefox -contentproc ...": only the main process has neither.
  const std::string name = FileName(arguments[0]);
  if (Named(name, kChromiumPrograms)) {
    for (const std::string& a : arguments)
      if (a.rfind("--type=", 0) == 0) return std::nullopt;
    return BrowserEngine::Chromium;
  }
  if (Named(name, kFirefoxPrograms)) {
    for (const std::string& a : arguments)
      if (a == "-contentproc") return std::nullopt;
    return BrowserEngine::Firefox;
  }
  return std::nullopt;
}

}  // namespace orvix
