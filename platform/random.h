#pragma once
// The engine's random numbers: integer and float ranges and points inside the unit circle, from
// one process-wide generator (xoshiro128**), apart from the game's RandomGenerator. The sequence
// is fixed by the seed and the same on every machine; a process starts from seed 0. Main thread
// only.
#include <cstdint>

#include "platform/math.h"

namespace Engine {

class Random {
 public:
  // Restarts the sequence from `seed`.
  static void InitState(std::uint32_t seed);

  // minInclusive <= value < maxExclusive, every value equally likely; minInclusive when
  // maxExclusive <= minInclusive.
  static int Range(int minInclusive, int maxExclusive);
  // A value from min to max, both included (either order); NaN when either is not finite.
  static float Range(float min, float max);
  // From 0 to 1, both included.
  static float Value();
  // A point with x² + y² <= 1, uniform over the disc.
  static Vector2 InsideUnitCircle();
  // The next raw 32-bit value.
  static std::uint32_t NextUInt();
};

}  // namespace Engine
