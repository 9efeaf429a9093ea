// Loading all 37 configuration tables from bytes in memory, beside a plain copy of
// the same bytes (the floor any loader must pay to touch them once).
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "config/table_writer.h"
#include "config/tables.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A value for every field of row i: distinct keys, texts like asset keys, short lists.
template <class T>
void Fill(T& value, int i) {
  if constexpr (std::is_same_v<T, std::string>) {
    value = "Assets/Prefabs/Kitchen/Item_" + std::to_string(i);
  } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
    value = {i, i + 1, i + 2};
  } else if constexpr (std::is_same_v<T, bool>) {
    value = (i % 2) != 0;
  } else if constexpr (Velloran::ConfigEnum<T>) {
    value = static_cast<T>(i % 3);
  } else {
    value = static_cast<T>(i);
  }
}

std::map<std::string, Bytes> MakeAssets(int rowsPerMapTable) {
  std::map<std::string, Bytes> assets;
  Velloran::ForEachTableType([&]<class T>(std::type_identity<T>) {
    using R = typename T::Record;
    const int rows = T::IsOneRow ? 1 : rowsPerMapTable;
    std::vector<R> records(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
      Velloran::ForEachField<R>([&](const auto& field) { Fill(records[i].*field.member, i); });
    }
    assets[std::string(T::AssetKey)] = Velloran::EncodeTable(records);
  });
  return assets;
}

std::size_t TotalBytes(const std::map<std::string, Bytes>& assets) {
  std::size_t total = 0;
  for (const auto& [key, bytes] : assets) total += bytes.size();
  return total;
}

void BM_LoadAllTables(benchmark::State& state) {
  const auto assets = MakeAssets(static_cast<int>(state.range(0)));
  const Velloran::TableBytesLoader loader = [&](const std::string& key) -> std::span<const std::uint8_t> {
    return assets.at(key);
  };
  const std::uint64_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) {
    Velloran::Tables tables = Velloran::Tables::Load(loader);
    benchmark::DoNotOptimize(&tables);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TotalBytes(assets)));
  state.counters["allocs/load"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - allocsBefore) / static_cast<double>(state.iterations()));
}

void BM_CopyAllTableBytes(benchmark::State& state) {
  const auto assets = MakeAssets(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const auto& [key, bytes] : assets) {
      Bytes copy(bytes.size());
      std::memcpy(copy.data(), bytes.data(), bytes.size());
      benchmark::DoNotOptimize(copy.data());
      benchmark::ClobberMemory();
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TotalBytes(assets)));
}

BENCHMARK(BM_LoadAllTables)->Arg(20)->Arg(500);
BENCHMARK(BM_CopyAllTableBytes)->Arg(20)->Arg(500);

}  // namespace
