/*
 * Carries the shared state and helpers of the benchmarks: the abort on failure, thread CPU timing,
 * baselines filed by key, the default table bytes and the allocation window. Baselines live in one
 * map for the whole process, so a benchmark that files one has to run before the benchmark that
 * divides by it.
 */
#include "bench_support.h"

#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "alloc_counter.h"
#include "config/tables.h"
#include "platform/content_asset_store.h"

namespace bench {

void Fail(std::string_view name, std::string_view what) {
  std::fprintf(stderr, "benchmark %.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
               static_cast<int>(what.size()), what.data());
  std::fflush(stderr);
  // _Exit runs no destructors or exit handlers, so temporary folders stay and no allocation trace
  // is printed; it need not flush streams either, hence the fflush.
  std::_Exit(1);
}

namespace {
// CPU time of this thread: a ratio of two figures holds while other work shares the machine.
std::int64_t NowNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}
std::map<std::string, double>& Baselines() {
  static std::map<std::string, double> seconds;
  return seconds;
}
}  // namespace

Stopwatch::Stopwatch() : startNs_(NowNs()) {}

double Stopwatch::SecondsPer(std::int64_t iterations) const {
  return static_cast<double>(NowNs() - startNs_) * 1e-9 / static_cast<double>(iterations > 0 ? iterations : 1);
}

void FileBaseline(const std::string& key, double seconds) { Baselines()[key] = seconds; }

double Baseline(const std::string& key) {
  // A missing key gives 0, which SetRatio takes as a reason to leave the counter out.
  const auto it = Baselines().find(key);
  return it == Baselines().end() ? 0.0 : it->second;
}

void SetRatio(benchmark::State& state, const std::string& counter, double numerator, double denominator) {
  if (numerator > 0 && denominator > 0) state.counters[counter] = numerator / denominator;
}

// The files are read on the first call only; later calls return the same map, so references to it
// stay valid.
const std::map<std::string, std::vector<std::uint8_t>>& DefaultTableAssets() {
  static const auto assets = [] {
    std::map<std::string, std::vector<std::uint8_t>> files;
    Engine::ContentAssetStore store;
    Velloran::ForEachTableType([&]<class T>(std::type_identity<T>) {
      const std::string key(T::AssetKey);
      const auto path = CheckOnce("default tables", [&] { return store.TextAssetPath(key); });
      std::ifstream in(path, std::ios::binary);
      if (!in) Fail("default tables", "cannot read " + path.string());
      files[key].assign(std::istreambuf_iterator<char>(in), {});
    });
    return files;
  }();
  return assets;
}

AllocationWindow::AllocationWindow() : before_(AllocationCount()) { TraceAllocations(true); }

// Stops tracing but not the count: a second call still measures from construction, so it also
// includes what was allocated since the first.
double AllocationWindow::Per(std::int64_t operations) const {
  TraceAllocations(false);
  return static_cast<double>(AllocationCount() - before_) / static_cast<double>(operations > 0 ? operations : 1);
}

}  // namespace bench
