// What one paint of the ticker window shows, and how the scroll position moves.
#pragma once
#include <cstddef>
#include <string>

namespace orvix {

// `fitting` is how many leading characters of `line` fit into the ticker
// window. A line that fits is shown whole and does not move. A longer line is
// shown from `scroll` on; once that rest is shorter than what fits, " ... " and
// the line's start follow it. Each such paint moves `scroll` on by one
// character, back to 0 at the line's end. A position beyond the end of a line
// that has become shorter counts as 0.
std::string NextTickerView(const std::string& line, std::size_t fitting, std::size_t& scroll);

}  // namespace orvix
