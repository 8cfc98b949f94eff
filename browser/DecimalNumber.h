// A decimal number that is the whole of a text, as the browsers' settings
// hold them ("1.25", ".67").
#pragma once
#include <optional>
#include <string>

namespace orvix {

// The number strtod reads from the text (blanks before it allowed), when it
// takes the whole text and is finite; nothing otherwise.
std::optional<double> WholeDecimalNumber(const std::string& text);

}  // namespace orvix
