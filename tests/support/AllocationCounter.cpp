#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Per thread: the engine's frame runs on the test's thread, while loader and SDK threads allocate
// whenever they like.
thread_local std::uint64_t allocations = 0;
// The probe's allocation is stored here, so it escapes and cannot be elided.
void* volatile probeSink = nullptr;

void* Counted(std::size_t size) {
    ++allocations;
    return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = Counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Counted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Counted(size);
}
// GCC pairs the replaced operators with each other only when it sees them in one piece.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace platform::testing {

std::uint64_t AllocationCount() {
    return allocations;
}

bool AllocationCounterIsLive() {
    const std::uint64_t before = allocations;
    int* probe = new int(1);
    probeSink = probe;
    delete probe;
    probeSink = nullptr;
    return allocations > before;
}

}  // namespace platform::testing
