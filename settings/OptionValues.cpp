#include "settings/OptionValues.h"

namespace orvix {

OptionValues& Options() {
  static OptionValues values;
  return values;
}

}  // namespace orvix
