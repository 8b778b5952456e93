#pragma once
// Process-wide heap allocation counter for benchmarks: every operator new is counted,
// so a benchmark can report allocations per frame or per query.
#include <cstdint>

namespace bench {

std::uint64_t AllocationCount();

// Counts the allocations made between construction and Count().
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace bench
