// One record of the ticker text: when it may show, for how long, for whom, what.
#pragma once
#include <ctime>
#include <string>

namespace orvix {

struct TickerItem {
  std::tm startTime{};  // local time
  std::tm endTime{};    // local time, inclusive
  int duration = 0;     // one-second ticks counted from the ticker window's creation
  std::string category;  // compared exactly with the keyword list
  std::string text;
};

}  // namespace orvix
