// Loads one configuration table from arbitrary bytes. The first byte picks the
// table (modulo 37); the rest is the asset. A load either succeeds or throws
// ConfigLoadError; anything else (a crash, a sanitizer report, another exception)
// is a finding.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "config/tables.h"

namespace {

using LoadFn = void (*)(std::span<const std::uint8_t>);

constexpr std::array<LoadFn, Velloran::kTableCount> MakeLoaders() {
  std::array<LoadFn, Velloran::kTableCount> loaders{};
  std::size_t i = 0;
  Velloran::ForEachTableType([&]<class T>(std::type_identity<T>) {
    loaders[i++] = [](std::span<const std::uint8_t> bytes) {
      const T table = Velloran::ReadTable<T>(bytes);
      if constexpr (!T::IsOneRow) {
        if (table.DataList().size() != table.DataMap().size()) __builtin_trap();
        for (const auto& row : table.DataList()) {
          if (&table.Get(row.*T::KeyField) != &row) __builtin_trap();
          (void)Velloran::RecordToString(row);
        }
      } else {
        (void)Velloran::RecordToString(table.Data());
      }
    };
  });
  return loaders;
}

constexpr auto kLoaders = MakeLoaders();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const LoadFn load = kLoaders[data[0] % kLoaders.size()];
  try {
    load(std::span<const std::uint8_t>(data + 1, size - 1));
  } catch (const Velloran::ConfigLoadError&) {
  }
  return 0;
}
