// The largest single allocation made on this thread while an object of this
// type lives (the test program replaces the global operator new to see them).
#pragma once
#include <cstddef>

namespace orvix::testing {

class LargestAllocation {
 public:
  LargestAllocation();
  ~LargestAllocation();
  LargestAllocation(const LargestAllocation&) = delete;
  LargestAllocation& operator=(const LargestAllocation&) = delete;
  std::size_t Bytes() const;
};

}  // namespace orvix::testing
