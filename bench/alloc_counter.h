#pragma once
// Counts heap allocations made through the global operator new, so that a
// benchmark can report allocations per operation once warm.
//
// With VELLORAN_ALLOC_TRACE set in the environment, the allocations made while
// tracing is on (inside each bench::AllocationWindow) are counted by call stack,
// and the most frequent stacks are printed to stderr at exit as addresses;
// `addr2line -f -C -i -e <benchmark> <address>` names them in a build with
// debug info (RelWithDebInfo).
#include <cstdint>

namespace bench {
std::uint64_t AllocationCount();
// Starts or stops tracing; does nothing without VELLORAN_ALLOC_TRACE.
void TraceAllocations(bool on);
}  // namespace bench
