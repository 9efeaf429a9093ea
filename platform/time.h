#pragma once
// TEMPORARY stand-in until the engine layer's frame time lands.
#include <cstdint>
namespace Engine {
class Time {
 public:
  static float DeltaTime() { return delta_; }
  static float UnscaledDeltaTime() { return unscaled_; }
  static float FixedDeltaTime() { return 0.02f; }
  static void SetForTests(float delta, float unscaled) { delta_ = delta; unscaled_ = unscaled; }
 private:
  static inline float delta_ = 0.02f;
  static inline float unscaled_ = 0.02f;
};
}  // namespace Engine
