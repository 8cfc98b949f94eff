// Lets one test change the process-wide option values: the values before come
// back when the scope ends, however the test ends.
#pragma once
#include "settings/OptionValues.h"

namespace orvix::testing {

class ScopedOptions {
 public:
  ScopedOptions() : saved_(Options()) {}
  // Puts `values` in force for the scope.
  explicit ScopedOptions(const OptionValues& values) : ScopedOptions() { Options() = values; }
  ~ScopedOptions() { Options() = saved_; }
  ScopedOptions(const ScopedOptions&) = delete;
  ScopedOptions& operator=(const ScopedOptions&) = delete;

 private:
  OptionValues saved_;
};

}  // namespace orvix::testing
