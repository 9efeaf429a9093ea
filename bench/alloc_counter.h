#pragma once
// Counts heap allocations made through the global operator new, so that a
// benchmark can report allocations per operation once warm.
#include <cstdint>

namespace bench {
std::uint64_t AllocationCount();
}  // namespace bench
