#include "platform/physics/PhysicsDiagnostics.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>

#include "platform/physics/internal/BackendAllocations.h"

namespace {

std::atomic<std::uint64_t> g_backendAllocations{0};

void* CountedAlloc(std::size_t size) {
    g_backendAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void CountedFree(void* p) { std::free(p); }

}  // namespace

namespace platform::physics {

std::uint64_t BackendAllocationCount() { return g_backendAllocations.load(std::memory_order_relaxed); }

}  // namespace platform::physics

namespace platform::detail {

void InstallBackendAllocationCounter() {
    // Bullet's aligned allocations go through this plain allocator too, and both sides use malloc and
    // free, so memory allocated before the switch may still be freed after it.
    static const bool installed = [] {
        btAlignedAllocSetCustom(CountedAlloc, CountedFree);
        return true;
    }();
    (void)installed;
}

}  // namespace platform::detail
