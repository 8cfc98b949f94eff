// The play controller's flags for one test; the flags before come back afterwards.
#pragma once
#include "play/PlayFlags.h"
#include "tests/support/ScopedGlobal.h"

namespace orvix::testing {

using ScopedPlayFlags = ScopedGlobal<PlayFlags, CurrentPlayFlags>;

}  // namespace orvix::testing
