// The default zoom stored in the profile of a running browser process.
#pragma once
#include "platform/StoredDefaultZoom.h"

namespace orvix::procfs {

// Unset when the process (pid 0: none known) or its profile cannot be told.
StoredDefaultZoom DefaultZoomOfProcess(long pid, BrowserEngine engine);

}  // namespace orvix::procfs
