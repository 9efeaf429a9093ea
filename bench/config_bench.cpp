// Loading all 37 configuration tables from bytes in memory, beside a plain copy of
// the same bytes (the floor any loader must pay to touch them once), in the same
// run: the built default content (Arg 0), and generated tables of 20 and 500 rows.
// x_copy is the load's time over that of copying each asset into a new buffer
// (target for the default content: 20 or less); x_bare_memcpy over that of the
// memcpy alone into buffers made beforehand.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench_support.h"
#include "config/table_writer.h"
#include "config/tables.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Assets = std::map<std::string, Bytes>;

// A value for every field of row i: distinct keys, texts like asset keys, short
// lists (kept in `texts`).
template <class T>
void Fill(T& value, int i, Velloran::RowStorage& texts) {
  if constexpr (std::is_same_v<T, std::string_view>) {
    value = texts.Keep("Assets/Prefabs/Kitchen/Item_" + std::to_string(i));
  } else if constexpr (std::is_same_v<T, Velloran::IntListView>) {
    value = texts.Keep({i, i + 1, i + 2});
  } else if constexpr (std::is_same_v<T, bool>) {
    value = (i % 2) != 0;
  } else if constexpr (Velloran::ConfigEnum<T>) {
    value = static_cast<T>(i % 3);
  } else {
    value = static_cast<T>(i);
  }
}

Assets MakeAssets(int rowsPerMapTable) {
  Assets assets;
  Velloran::RowStorage texts;
  Velloran::ForEachTableType([&]<class T>(std::type_identity<T>) {
    using R = typename T::Record;
    const int rows = T::IsOneRow ? 1 : rowsPerMapTable;
    std::vector<R> records(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
      Velloran::ForEachField<R>([&](const auto& field) { Fill(records[i].*field.member, i, texts); });
    }
    assets[std::string(T::AssetKey)] = Velloran::EncodeTable(records);
  });
  return assets;
}

const Assets& AssetsOf(std::int64_t rows) {
  static std::map<std::int64_t, Assets> made;
  if (rows == 0) return bench::DefaultTableAssets();
  auto [it, added] = made.try_emplace(rows);
  if (added) it->second = MakeAssets(static_cast<int>(rows));
  return it->second;
}

std::size_t TotalBytes(const Assets& assets) {
  std::size_t total = 0;
  for (const auto& [key, bytes] : assets) total += bytes.size();
  return total;
}

std::string Key(const benchmark::State& state, const char* kind) {
  return std::string(kind) + "/" + std::to_string(state.range(0));
}

// Arg 0: the default content; otherwise rows per table. Each asset's bytes copied
// into a buffer of its own, as reading it into memory would.
void BM_CopyAllTableBytes(benchmark::State& state) {
  const Assets& assets = AssetsOf(state.range(0));
  const bench::Stopwatch watch;
  for (auto _ : state) {
    for (const auto& [key, bytes] : assets) {
      Bytes copy(bytes.size());
      std::memcpy(copy.data(), bytes.data(), bytes.size());
      benchmark::DoNotOptimize(copy.data());
      benchmark::ClobberMemory();
    }
  }
  bench::FileBaseline(Key(state, "copy"), watch.SecondsPer(state.iterations()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TotalBytes(assets)));
}

// The bare memcpy of every asset into buffers made beforehand (a stricter floor).
void BM_MemcpyAllTableBytes(benchmark::State& state) {
  const Assets& assets = AssetsOf(state.range(0));
  std::vector<Bytes> copies;
  for (const auto& [key, bytes] : assets) copies.emplace_back(bytes.size());
  const bench::Stopwatch watch;
  for (auto _ : state) {
    std::size_t i = 0;
    for (const auto& [key, bytes] : assets) {
      std::memcpy(copies[i].data(), bytes.data(), bytes.size());
      benchmark::DoNotOptimize(copies[i++].data());
      benchmark::ClobberMemory();
    }
  }
  bench::FileBaseline(Key(state, "memcpy"), watch.SecondsPer(state.iterations()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TotalBytes(assets)));
}

void BM_LoadAllTables(benchmark::State& state) {
  const Assets& assets = AssetsOf(state.range(0));
  const Velloran::TableBytesLoader loader = [&](const std::string& key) -> std::span<const std::uint8_t> {
    return assets.at(key);
  };
  bench::CheckOnce("LoadAllTables", [&] { return Velloran::Tables::Load(loader); });
  const bench::AllocationWindow allocations;
  const bench::Stopwatch watch;
  for (auto _ : state) {
    Velloran::Tables tables = Velloran::Tables::Load(loader);
    benchmark::DoNotOptimize(&tables);
  }
  const double seconds = watch.SecondsPer(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TotalBytes(assets)));
  state.counters["allocs/load"] = allocations.Per(state.iterations());
  state.counters["table_bytes"] = static_cast<double>(TotalBytes(assets));
  bench::SetRatio(state, "x_copy", seconds, bench::Baseline(Key(state, "copy")));
  bench::SetRatio(state, "x_bare_memcpy", seconds, bench::Baseline(Key(state, "memcpy")));
}

// The copies run before the loads, so that each load can report its ratios.
BENCHMARK(BM_CopyAllTableBytes)->Arg(0)->Arg(20)->Arg(500);
BENCHMARK(BM_MemcpyAllTableBytes)->Arg(0)->Arg(20)->Arg(500);
BENCHMARK(BM_LoadAllTables)->Arg(0)->Arg(20)->Arg(500);

}  // namespace
