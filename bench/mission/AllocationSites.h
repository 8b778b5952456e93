#pragma once
// AllocationSites: where the heap allocations of a stretch of frames come from. While recording, every
// operator new and every allocation of the physics backend (Bullet's own allocator) takes a stack
// trace into a fixed table (no allocation of its own); Print then names the call sites, most frequent
// first, as function and file:line (through addr2line when it is installed, else module+offset).
//
// Start hands Bullet's allocator to this tracer for the rest of the process, so from then on the
// physics module's BackendAllocationCount stops counting: add backendAllocations() to it.
#include <cstdint>
#include <cstdio>

namespace bench::mission {

class AllocationSites {
public:
    static void Start();
    static void Stop();
    // Physics backend allocations made since the first Start.
    static std::uint64_t backendAllocations();
    // The `top` most frequent stacks, each with `depth` frames below operator new.
    static void Print(std::FILE* out, int top = 12, int depth = 10);
};

}  // namespace bench::mission
