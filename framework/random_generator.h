#pragma once
// RandomGenerator: one pseudo-random generator per thread, seeded from the
// system's entropy unless a test seeds it.
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Velloran {

class RandomGenerator {
 public:
  static void Seed(std::uint64_t seed);

  // Next non-negative 32-bit value, 0 to 2147483646.
  static std::int32_t RandInt32();
  static std::uint32_t RandUInt32() { return static_cast<std::uint32_t>(RandInt32()); }
  // Two draws joined: the first is the high 32 bits.
  static std::int64_t RandInt64();
  static std::uint64_t RandUInt64() { return static_cast<std::uint64_t>(RandInt64()); }
  // lower <= value < upper; lower when both are equal.
  static std::int32_t RandomNumber(std::int32_t lower, std::int32_t upper);
  static bool RandomBool() { return RandomNumber(0, 2) == 0; }
  // 0 to 0.999999 in steps of 0.000001.
  static float RandFloat01() { return static_cast<float>(RandomNumber(0, 1000000)) / 1000000.0f; }

  template <class T>
  static const T& RandomArray(const std::vector<T>& items) {
    if (items.empty()) throw std::out_of_range("RandomArray of an empty list");
    return items[static_cast<std::size_t>(RandomNumber(0, static_cast<std::int32_t>(items.size())))];
  }
  template <class T>
  static void BreakRank(std::vector<T>* items) {
    if (items == nullptr || items->size() <= 1) return;
    auto count = static_cast<std::int32_t>(items->size());
    for (std::int32_t i = 0; i < count; ++i) {
      std::int32_t j = RandomNumber(0, count);
      std::swap((*items)[static_cast<std::size_t>(i)], (*items)[static_cast<std::size_t>(j)]);
    }
  }
};

}  // namespace Velloran
