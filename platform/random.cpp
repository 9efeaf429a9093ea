/*
 * Turns a 32-bit seed into four words of state and draws all numbers from that one shared state.
 * Both Range functions, Value and InsideUnitCircle end in NextUInt, so a call to one of them
 * shifts what the others return next. Repeating a run needs the same seed and the same calls in
 * the same order.
 */
#include "platform/random.h"

#include <cmath>
#include <limits>

namespace Engine {

namespace {

struct State {
  std::uint32_t s[4];
};

// Advances x in place, so successive calls differ. The mixing is one-to-one, so two successive
// outputs cannot both be zero; an all-zero state would make the generator return zero forever.
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

State Seeded(std::uint32_t seed) {
  std::uint64_t x = seed;
  const std::uint64_t a = SplitMix(x);
  const std::uint64_t b = SplitMix(x);
  return State{{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
                static_cast<std::uint32_t>(b >> 32)}};
}

State& Global() {
  static State state = Seeded(0);
  return state;
}

// k must be from 1 to 31: a shift by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::InitState(std::uint32_t seed) { Global() = Seeded(seed); }

std::uint32_t Random::NextUInt() {
  std::uint32_t* s = Global().s;
  const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
  const std::uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Subtracted in 64 bits because the span can exceed int: INT_MIN to INT_MAX gives 4294967295.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Multiply-shift with rejection of the short first bucket: exactly uniform.
  std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * span;
  auto low = static_cast<std::uint32_t>(m);
  if (low < span) {
    // This is 2^32 mod span: for span 10 it is 6, so low values 0 to 5 are redrawn. It is below
    // span, so the division is skipped when low >= span.
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(NextUInt()) * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(m >> 32));
}

// A float holds 24-bit integers exactly, so the largest draw, 16777215, gives exactly 1.
float Random::Value() { return static_cast<float>(NextUInt() >> 8) / 16777215.0f; }

float Random::Range(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) return std::numeric_limits<float>::quiet_NaN();
  const float u = Value();
  // Written as a blend so that both ends are reached exactly.
  return min * (1.0f - u) + max * u;
}

Vector2 Random::InsideUnitCircle() {
  // Points in the square's corners are redrawn, so the number of draws used varies.
  while (true) {
    const float x = Range(-1.0f, 1.0f);
    const float y = Range(-1.0f, 1.0f);
    if (x * x + y * y <= 1.0f) return Vector2{x, y};
  }
}

}  // namespace Engine
