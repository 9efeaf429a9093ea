// The UI's text formats per call, each beside the baseline of writing the same double as its
// shortest round-trip text into a std::string (std::to_chars), with heap allocations per call
// once warm:
//   NumberUnitConversion::ToUnit(value, 1000, 3) over the default number-unit table, on amounts
//   from 0.5 to 1.8e308 (a mantissa and a unit, or a rounded value up to 1000)
//   TimeFormat::Translate of each form One to Five, on durations from 0.05 s to 123 days
// x_shortest is the figure's time over its baseline's.
#include <benchmark/benchmark.h>

#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include "alloc_counter.h"
#include "bench_support.h"
#include "config/tables.h"
#include "ui/number_unit_conversion.h"
#include "ui/time_format.h"

namespace {

using namespace Velloran;

// Times two text converters over fixed arrays of doubles and relates each to std::to_chars on the
// same array. The benchmarks warm up with 1,000 calls, then walk their array round and round, one
// value per iteration. The baselines file their seconds per call under a key, and the converters
// read that key back to form their ratio, so a baseline has to run before the benchmark that uses
// it.
constexpr double kAmounts[] = {0.5, 999, 1234, 12345, 123456, 1234567, 4.56e9, 7.89e15, 1.5e33, std::numeric_limits<double>::max()};
// Covers fractions of a second, a value just under a minute, and hours and days: 104400 s is 29
// hours, and 10641600 s is 123 days and 4 hours.
constexpr double kDurations[] = {0.05, 2.56, 59.9996, 3700, 5400, 104400, 10641600, 3600.5};
constexpr int kAmountCount = sizeof kAmounts / sizeof kAmounts[0];
constexpr int kDurationCount = sizeof kDurations / sizeof kDurations[0];

const Tables& DefaultTables() {
  // The function-local static loads the tables on the first call; later calls return the same
  // object, so the reference stays valid between benchmarks.
  static const Tables tables = bench::CheckOnce("tables", [] {
    return Tables::Load([](const std::string& key) -> std::span<const std::uint8_t> {
      return bench::DefaultTableAssets().at(key);
    });
  });
  return tables;
}

void ReportAllocs(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/op"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

std::string Shortest(double value) {
  // The longest shortest-form double, such as -1.7976931348623157e+308, takes 24 characters, so 32
  // bytes are enough and the error code needs no check.
  char buf[32];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
  // to_chars writes no terminating zero, so the end of the text comes from r.ptr.
  return std::string(buf, r.ptr);
}

// N is deduced from the array, which keeps the wrap-around right when values are added or removed.
template <int N>
void ShortestOf(benchmark::State& state, const double (&values)[N], const std::string& key) {
  int i = 0;
  for (int w = 0; w < 1000; ++w) benchmark::DoNotOptimize(Shortest(values[w % N]));
  const std::uint64_t before = bench::AllocationCount();
  const bench::Stopwatch watch;
  for (auto _ : state) {
    std::string text = Shortest(values[i]);
    benchmark::DoNotOptimize(text.data());
    // Wraps by comparison, which spares the timed loop a division; with 8 values the index runs 0
    // to 7 and then returns to 0.
    i = i + 1 == N ? 0 : i + 1;
  }
  bench::FileBaseline(key, watch.SecondsPer(state.iterations()));
  ReportAllocs(state, before);
}

void BM_Baseline_ShortestText_Amounts(benchmark::State& state) { ShortestOf(state, kAmounts, "shortest_amounts"); }
void BM_Baseline_ShortestText_Durations(benchmark::State& state) { ShortestOf(state, kDurations, "shortest_durations"); }

void BM_ToUnit(benchmark::State& state) {
  const TbNumberUnit& units = DefaultTables().TbNumberUnit();
  bench::CheckOnce("ToUnit", [&] {
    // 1234567 divided by 1000 twice is 1.234567, which is shown as 1.23 with the unit M.
    bench::Require(NumberUnitConversion::ToUnit(units, 1234567, 1000, 3) == "1.23M", "ToUnit", "1234567 is not 1.23M");
    return 0;
  });
  for (int w = 0; w < 1000; ++w) benchmark::DoNotOptimize(NumberUnitConversion::ToUnit(units, kAmounts[w % kAmountCount], 1000, 3));
  int i = 0;
  const std::uint64_t before = bench::AllocationCount();
  const bench::Stopwatch watch;
  for (auto _ : state) {
    std::string text = NumberUnitConversion::ToUnit(units, kAmounts[i], 1000, 3);
    benchmark::DoNotOptimize(text.data());
    i = i + 1 == kAmountCount ? 0 : i + 1;
  }
  bench::SetRatio(state, "x_shortest", watch.SecondsPer(state.iterations()), bench::Baseline("shortest_amounts"));
  ReportAllocs(state, before);
}

// Arg: the ETimeFormatType, 1 to 5.
void BM_TimeFormatTranslate(benchmark::State& state) {
  const auto type = static_cast<ETimeFormatType>(state.range(0));
  bench::CheckOnce("Translate", [&] {
    // 3700 s is 1 hour, 1 minute and 40 seconds; form Five gives the minutes and seconds without
    // the hour. The check uses this form whatever the benchmark's argument is.
    bench::Require(TimeFormat::Translate(ETimeFormatType::Five, 3700) == "01:40", "Translate", "3700 s is not 01:40");
    return 0;
  });
  for (int w = 0; w < 1000; ++w) benchmark::DoNotOptimize(TimeFormat::Translate(type, kDurations[w % kDurationCount]));
  int i = 0;
  const std::uint64_t before = bench::AllocationCount();
  const bench::Stopwatch watch;
  for (auto _ : state) {
    std::optional<std::string> text = TimeFormat::Translate(type, kDurations[i]);
    // Takes the whole optional rather than its characters, so the loop does not depend on a text
    // being present.
    benchmark::DoNotOptimize(text);
    i = i + 1 == kDurationCount ? 0 : i + 1;
  }
  bench::SetRatio(state, "x_shortest", watch.SecondsPer(state.iterations()), bench::Baseline("shortest_durations"));
  ReportAllocs(state, before);
}

// Benchmarks run in the order they are registered, so each baseline stands ahead of the benchmark
// that divides by it.
BENCHMARK(BM_Baseline_ShortestText_Amounts);
BENCHMARK(BM_ToUnit);
BENCHMARK(BM_Baseline_ShortestText_Durations);
BENCHMARK(BM_TimeFormatTranslate)->DenseRange(1, 5);

}  // namespace
