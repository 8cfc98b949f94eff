// The leading decimal integer of a text, read as sscanf's "%d" and atoi read it
// (leading white space, an optional sign, digits), but saturated instead of
// overflowing, so that any bytes from the web give a defined number.
#pragma once
#include <cstddef>
#include <string_view>

namespace orvix {

// Bound of every number read from the ticker text; large enough for any real
// date, small enough that date arithmetic on it cannot overflow.
constexpr int kTickerNumberLimit = 999999999;

// Reads from `text` at `pos`. On success stores the number, moves `pos` past
// it and returns true; otherwise leaves both as they were.
bool ReadTickerNumber(std::string_view text, std::size_t& pos, int& number);

// Expects the character `c` at `pos` (no white space skipped, as in a scanf format).
bool ReadTickerChar(std::string_view text, std::size_t& pos, char c);

}  // namespace orvix
