#pragma once
// Heap allocation counter for the tests that prove a warm frame allocates nothing. Linking a suite
// that calls AllocationCount() replaces the global operator new / delete of that test binary with
// counting ones (over malloc and free); suites that never call it keep the standard allocator.
#include <cstdint>

namespace platform::testing {

// Allocations made through operator new (every form) on the calling thread since it started.
std::uint64_t AllocationCount();

// Whether the counting allocator is the one this binary uses: one allocation that the optimiser
// cannot elide is counted. A suite asserts it first, so a test that expects no allocations cannot
// pass because nothing is counted.
bool AllocationCounterIsLive();

}  // namespace platform::testing
