// Replaces the global operator new of the native test program so that a test
// can see how much one call asked for (tests/support/LargestAllocation.h).
#include "tests/support/LargestAllocation.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool recording = false;
thread_local std::size_t largest = 0;

void* Allocate(std::size_t size) {
  if (recording && size > largest) largest = size;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace orvix::testing {
LargestAllocation::LargestAllocation() {
  largest = 0;
  recording = true;
}
LargestAllocation::~LargestAllocation() { recording = false; }
std::size_t LargestAllocation::Bytes() const { return largest; }
}  // namespace orvix::testing
