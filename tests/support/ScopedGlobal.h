// Lets one test change a process-wide value reached through its accessor
// (Options(), CurrentPlayFlags()): the value before comes back when the scope
// ends, however the test ends.
#pragma once

namespace orvix::testing {

template <typename T, T& (*Current)()>
class ScopedGlobal {
 public:
  ScopedGlobal() : saved_(Current()) {}
  // Puts `value` in force for the scope.
  explicit ScopedGlobal(const T& value) : ScopedGlobal() { Current() = value; }
  ~ScopedGlobal() { Current() = saved_; }
  ScopedGlobal(const ScopedGlobal&) = delete;
  ScopedGlobal& operator=(const ScopedGlobal&) = delete;

 private:
  T saved_;
};

}  // namespace orvix::testing
