// The ticker text: records of five non-empty lines (start, end, duration,
// category, text), and the line of due items composed from them.
#pragma once
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "ticker/TickerItem.h"

namespace orvix {

// Empties `items` and appends one item per complete record, in file order.
// Lines end at CR, LF or any run of them; empty lines do not count. A record
// cut off at the end of the text is dropped. Returns false when a
// date-and-time line has neither a blank nor a "-": parsing stops there and
// the records before it stay. Any bytes are accepted.
bool ParseTickerText(std::string_view text, std::vector<TickerItem>& items);

// Appends to `line` the texts of the items due at `now` with `seconds` ticks
// since the ticker window's creation, joined by " ... ", in file order. An item
// is due when its category equals one of `keywords` exactly, its start time is
// not after `now`, its end time not before it (both local times, inclusive),
// and `seconds` is below its duration. An item whose times the C library
// cannot convert is never due.
void ComposeTickerText(const std::vector<TickerItem>& items, const std::vector<std::string>& keywords,
                       int seconds, std::time_t now, std::string& line);

// What goes between two items on the line, and between the end of a scrolling
// line and its start again.
inline constexpr std::string_view kTickerSeparator = " ... ";

}  // namespace orvix
