#include "ticker/TickerNumber.h"

namespace orvix {

namespace {
// The white space that scanf's "%d" skips in the C locale.
bool IsScanSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool ReadTickerNumber(std::string_view text, std::size_t& pos, int& number) {
  std::size_t at = pos;
  while (at < text.size() && IsScanSpace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  if (at >= text.size() || !IsDigit(text[at])) return false;
  long long value = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    value = value * 10 + (text[at] - '0');
    if (value > kTickerNumberLimit) value = kTickerNumberLimit;
  }
  number = static_cast<int>(negative ? -value : value);
  pos = at;
  return true;
}

bool ReadTickerChar(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace orvix
