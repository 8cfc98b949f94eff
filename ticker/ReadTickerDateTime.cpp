#include "ticker/ReadTickerDateTime.h"

#include "ticker/TickerNumber.h"

namespace orvix {

bool ReadTickerDateTime(std::string_view line, TickerDateNumbers& numbers, std::tm& time) {
  // "%d/%d/%d": each number is read only while the ones before it were.
  std::size_t pos = 0;
  if (ReadTickerNumber(line, pos, numbers.month) && ReadTickerChar(line, pos, '/') &&
      ReadTickerNumber(line, pos, numbers.day) && ReadTickerChar(line, pos, '/')) {
    ReadTickerNumber(line, pos, numbers.year);
  }

  std::size_t timeAt = line.find(' ');
  if (timeAt == std::string_view::npos) timeAt = line.find('-');
  if (timeAt == std::string_view::npos) return false;
  while (timeAt < line.size() && (line[timeAt] == ' ' || line[timeAt] == '-')) ++timeAt;

  pos = timeAt;
  if (ReadTickerNumber(line, pos, numbers.hour) && ReadTickerChar(line, pos, ':')) {
    ReadTickerNumber(line, pos, numbers.minute);
  }

  int hour = numbers.hour;
  const std::size_t m = line.find('M', timeAt);
  // 'M' at timeAt has nothing of the time before it.
  if (m != std::string_view::npos && m > timeAt) {
    const char before = line[m - 1];
    if (before == 'P' && hour >= 1 && hour <= 11) hour += 12;
    if (before == 'A' && hour == 12) hour = 0;
  }

  std::tm read{};
  read.tm_sec = 0;
  read.tm_min = numbers.minute;
  read.tm_hour = hour;
  read.tm_mday = numbers.day;
  read.tm_mon = numbers.month - 1;
  read.tm_year = numbers.year - 1900;
  read.tm_isdst = -1;
  time = read;
  return true;
}

}  // namespace orvix
