#pragma once
// What the benchmarks share: a check that aborts the run when an operation
// fails before it is timed (a failing operation would be timed as a fast one),
// the ratio of a figure to its baseline measured earlier in the same run, and the
// built default content's table assets.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <exception>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// Prints "benchmark <name>: <what>" to stderr and ends the process with status 1.
[[noreturn]] void Fail(std::string_view name, std::string_view what);

// Fails the run unless ok.
inline void Require(bool ok, std::string_view name, std::string_view what) {
  if (!ok) Fail(name, what);
}

// Runs op once and fails the run when it throws; returns what op returns.
template <class F>
decltype(auto) CheckOnce(std::string_view name, F&& op) {
  try {
    return op();
  } catch (const std::exception& e) {
    Fail(name, e.what());
  } catch (...) {
    Fail(name, "unknown exception");
  }
}

// Seconds per iteration of a finished timing loop (this thread's CPU time over the
// loop / iterations).
class Stopwatch {
 public:
  Stopwatch();
  double SecondsPer(std::int64_t iterations) const;

 private:
  std::int64_t startNs_;
};

// Files the seconds per operation of a baseline under key; Baseline(key) gives them
// back, or 0 when no baseline of that key has run yet.
void FileBaseline(const std::string& key, double seconds);
double Baseline(const std::string& key);
// Sets state.counters[counter] = numerator / denominator when both are above 0.
void SetRatio(benchmark::State& state, const std::string& counter, double numerator, double denominator);

// The built default content's 37 table assets by asset key, read as the game's asset
// store finds them. Fails the run when one cannot be read.
const std::map<std::string, std::vector<std::uint8_t>>& DefaultTableAssets();

// Counts heap allocations made between its construction and Per(), and traces them
// (TraceAllocations) over the same span.
class AllocationWindow {
 public:
  AllocationWindow();
  double Per(std::int64_t operations) const;

 private:
  std::uint64_t before_;
};

}  // namespace bench
