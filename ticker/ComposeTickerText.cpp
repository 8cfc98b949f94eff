#include <algorithm>

#include "ticker/TickerText.h"

namespace orvix {

namespace {

// mktime may normalise its argument, so it works on a copy. (time_t)-1 is how
// it reports a time it cannot represent.
bool ToTime(const std::tm& local, std::time_t& result) {
  std::tm copy = local;
  result = std::mktime(&copy);
  return result != static_cast<std::time_t>(-1);
}

bool IsDue(const TickerItem& item, const std::vector<std::string>& keywords, int seconds, std::time_t now) {
  if (std::find(keywords.begin(), keywords.end(), item.category) == keywords.end()) return false;
  if (seconds >= item.duration) return false;
  std::time_t start = 0;
  std::time_t end = 0;
  if (!ToTime(item.startTime, start) || !ToTime(item.endTime, end)) return false;
  return std::difftime(now, start) >= 0 && std::difftime(end, now) >= 0;
}

}  // namespace

void ComposeTickerText(const std::vector<TickerItem>& items, const std::vector<std::string>& keywords,
                       int seconds, std::time_t now, std::string& line) {
  for (const TickerItem& item : items) {
    if (!IsDue(item, keywords, seconds, now)) continue;
    if (!line.empty()) line += kTickerSeparator;
    line += item.text;
  }
}

}  // namespace orvix
