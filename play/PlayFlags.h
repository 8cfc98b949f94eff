// The play controller's process-wide flags, read by the click sequence.
#pragma once

namespace orvix {

struct PlayFlags {
  bool running = false;       // AutoPlay or a Play Hint is in progress
  bool singleStep = false;    // a Play Hint is in progress
  bool idle = false;
  bool sequenceDone = false;
  bool clock = false;
};

PlayFlags& CurrentPlayFlags();

}  // namespace orvix
