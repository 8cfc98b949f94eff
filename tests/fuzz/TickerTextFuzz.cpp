// libFuzzer target: the ticker text as it may come from the web, through the
// parser, the composer, the date reading and the scroll arithmetic. Built and
// run by tools/fuzz-ticker.sh under AddressSanitizer and UndefinedBehaviorSanitizer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ticker/ReadTickerDateTime.h"
#include "ticker/TickerScroll.h"
#include "ticker/TickerText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  std::vector<orvix::TickerItem> items;
  orvix::ParseTickerText(text, items);
  std::string line;
  orvix::ComposeTickerText(items, {"ALL", "CORVANA", "CASINO", "POGO"}, static_cast<int>(size % 8), 1577836800, line);

  orvix::TickerDateNumbers numbers;
  std::tm time{};
  orvix::ReadTickerDateTime(text, numbers, time);

  std::size_t scroll = size;
  const std::string whole(text);
  for (std::size_t fitting : {std::size_t{0}, size / 2, size}) orvix::NextTickerView(whole, fitting, scroll);
  return 0;
}
