/*
 * Draws from one Mersenne Twister per thread, so callers need no lock and Seed changes the calling
 * thread's sequence alone.
 */
#include "framework/random_generator.h"

#include <random>

namespace Velloran {
namespace {
std::mt19937_64& Engine() {
  thread_local std::mt19937_64 engine{std::random_device{}()};
  return engine;
}
}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) { Engine().seed(seed); }

std::int32_t RandomGenerator::RandInt32() {
  std::uniform_int_distribution<std::int32_t> dist(0, 2147483646);
  return dist(Engine());
}

std::int64_t RandomGenerator::RandInt64() {
  // Each half is at most 2147483646, so bits 63 and 31 stay 0 and the result is never negative.
  auto high = static_cast<std::uint64_t>(RandUInt32());
  auto low = static_cast<std::uint64_t>(RandUInt32());
  return static_cast<std::int64_t>((high << 32) | low);
}

std::int32_t RandomGenerator::RandomNumber(std::int32_t lower, std::int32_t upper) {
  if (upper <= lower) return lower;
  std::uniform_int_distribution<std::int32_t> dist(lower, upper - 1);
  return dist(Engine());
}

}  // namespace Velloran
