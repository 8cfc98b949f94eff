// Lets one test change the play controller's process-wide flags: the flags
// before come back when the scope ends, however the test ends.
#pragma once
#include "play/PlayFlags.h"

namespace orvix::testing {

class ScopedPlayFlags {
 public:
  ScopedPlayFlags() : saved_(CurrentPlayFlags()) {}
  // Puts `flags` in force for the scope.
  explicit ScopedPlayFlags(const PlayFlags& flags) : ScopedPlayFlags() { CurrentPlayFlags() = flags; }
  ~ScopedPlayFlags() { CurrentPlayFlags() = saved_; }
  ScopedPlayFlags(const ScopedPlayFlags&) = delete;
  ScopedPlayFlags& operator=(const ScopedPlayFlags&) = delete;

 private:
  PlayFlags saved_;
};

}  // namespace orvix::testing
