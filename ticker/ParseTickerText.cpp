#include <cstddef>

#include "ticker/ReadTickerDateTime.h"
#include "ticker/TickerNumber.h"
#include "ticker/TickerText.h"

namespace orvix {

bool ParseTickerText(std::string_view text, std::vector<TickerItem>& items) {
  items.clear();
  TickerItem work;
  TickerDateNumbers numbers;
  int recordLine = 0;

  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", pos);
    const std::size_t lineEnd = end == std::string_view::npos ? text.size() : end;
    const std::string_view line = text.substr(pos, lineEnd - pos);
    pos = lineEnd + (end == std::string_view::npos ? 0 : 1);
    if (line.empty()) continue;

    switch (++recordLine) {
      case 1:
        if (!ReadTickerDateTime(line, numbers, work.startTime)) return false;
        break;
      case 2:
        if (!ReadTickerDateTime(line, numbers, work.endTime)) return false;
        break;
      case 3: {
        std::size_t at = 0;
        if (!ReadTickerNumber(line, at, work.duration)) work.duration = 0;
        work.category.assign(line);
        break;
      }
      case 4:
        work.category.assign(line);
        break;
      default:
        work.text.assign(line);
        items.push_back(work);
        recordLine = 0;
        break;
    }
  }
  return true;
}

}  // namespace orvix
