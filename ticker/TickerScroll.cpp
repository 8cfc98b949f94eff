#include "ticker/TickerScroll.h"

#include "ticker/TickerText.h"

namespace orvix {

std::string NextTickerView(const std::string& line, std::size_t fitting, std::size_t& scroll) {
  if (fitting >= line.size()) return line;
  if (scroll >= line.size()) scroll = 0;
  std::string shown = line.substr(scroll);
  if (shown.size() < fitting) {
    shown += kTickerSeparator;
    shown += line;
  }
  if (++scroll >= line.size()) scroll = 0;
  return shown;
}

}  // namespace orvix
