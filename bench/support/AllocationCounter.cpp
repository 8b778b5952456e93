/*
 * Replaces the global operator new and delete, sending the plain, array and over-aligned forms of
 * new through CountedAlloc, which bumps one shared counter and calls any observer before it asks
 * the C heap for memory. The deletes go straight to free and leave the counter alone, so
 * differences between readings give allocations made, not blocks still live.
 */
#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<bench::AllocationObserver> g_observer{nullptr};

void* CountedAlloc(std::size_t size, std::size_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // Loaded once into a local, so another thread clearing the observer cannot make it null
    // between the test and the call.
    if (bench::AllocationObserver observer = g_observer.load(std::memory_order_relaxed)) observer(size);
    // malloc(0) may return null, which would be mistaken below for exhausted memory.
    if (size == 0) size = 1;
    // aligned_alloc takes a size rounded up to a multiple of the alignment: 100 bytes at 64 become
    // 128. Blocks from either branch can go to free, so the deletes ignore alignment.
    void* p = align > alignof(std::max_align_t)
                  ? std::aligned_alloc(align, (size + align - 1) / align * align)
                  : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

namespace bench {
std::uint64_t AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}
void SetAllocationObserver(AllocationObserver observer) {
    g_observer.store(observer, std::memory_order_relaxed);
}
}  // namespace bench

void* operator new(std::size_t size) {
    return CountedAlloc(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size) {
    return CountedAlloc(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t a) {
    return CountedAlloc(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return CountedAlloc(size, static_cast<std::size_t>(a));
}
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
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
