#pragma once
// Process-wide heap allocation counter for benchmarks: every operator new is counted,
// so a benchmark can report allocations per frame or per query.
#include <cstddef>
#include <cstdint>

namespace bench {

std::uint64_t AllocationCount();

// Called on every counted allocation while set, with its size: for tools that find where
// allocations come from. It runs inside operator new, so it must not allocate. Null: none.
using AllocationObserver = void (*)(std::size_t size);
void SetAllocationObserver(AllocationObserver observer);

// Counts the allocations made between construction and Count().
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace bench
