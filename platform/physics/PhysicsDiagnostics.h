#pragma once
// Counters for benchmarks and tests: heap allocations made inside the physics backend (which does not
// go through operator new), counted from the first PhysicsSystem on.
#include <cstdint>

namespace platform::physics {

std::uint64_t BackendAllocationCount();

}  // namespace platform::physics
