#include "browser/DecimalNumber.h"

#include <cmath>
#include <cstdlib>

namespace orvix {

std::optional<double> WholeDecimalNumber(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  if (end == begin || end != begin + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace orvix
