// The option values for one test; the values before come back afterwards.
#pragma once
#include "settings/OptionValues.h"
#include "tests/support/ScopedGlobal.h"

namespace orvix::testing {

using ScopedOptions = ScopedGlobal<OptionValues, Options>;

}  // namespace orvix::testing
