// Reading a date-and-time line of the ticker text, such as
// "12/24/2019 8:00 PM", "12/24/2019-20:00" or "1/2/2020  - 12:05AM":
// month/day/year, then blanks or "-", then hour:minute, then perhaps AM or PM.
#pragma once
#include <ctime>
#include <string_view>

namespace orvix {

// The numbers of the last date-and-time line read in one parse. A number that a
// line does not give keeps its value from the line before; the first line of a
// parse starts from zeros.
struct TickerDateNumbers {
  int month = 0;
  int day = 0;
  int year = 0;
  int hour = 0;
  int minute = 0;
};

// Reads `line` into `time` (a local time whose daylight-saving flag is left to
// the C library). Returns false, leaving `time` unchanged, when the line has
// neither a blank nor a "-" between the date and the time.
//
// 12-hour times: 1 to 11 PM are 13:00 to 23:00, 12 PM is noon, 12 AM is
// midnight. Hours of the 24-hour form stay as they are.
bool ReadTickerDateTime(std::string_view line, TickerDateNumbers& numbers, std::tm& time);

}  // namespace orvix
