// News file records for the ticker tests, with times around now.
#pragma once
#include <ctime>
#include <string>

namespace orvix::testing {

// A local time as the news file writes it, `offset` seconds from now.
inline std::string NewsTime(long offset) {
  const std::time_t when = std::time(nullptr) + offset;
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M", std::localtime(&when));
  return text;
}

// One record due from a day ago to a day from now.
inline std::string DueRecord(int duration, const std::string& text, const std::string& category = "ALL") {
  return NewsTime(-86400) + "\r\n" + NewsTime(86400) + "\r\n" + std::to_string(duration) + "\r\n" + category +
         "\r\n" + text + "\r\n";
}

}  // namespace orvix::testing
