#pragma once
// Frame time as the game reads it. Only a host writes it (through Time::HostAccess), once at the
// start of every frame; every read within one frame gives the same values.
#include <cstdint>

namespace Engine {

class Time {
 public:
  // Seconds of this frame, scaled by TimeScale().
  static float DeltaTime();
  // Seconds of this frame, unscaled.
  static float UnscaledDeltaTime();
  // The fixed physics step in seconds: 0.02.
  static float FixedDeltaTime();
  // Number of the current frame: 0 before the first frame, 1 during the first.
  static std::int64_t FrameCount();
  // Seconds since the host started, on the host's clock (virtual time for a virtual host).
  static double RealtimeSinceStartup();
  // Factor applied to DeltaTime(); 1 by default. A negative or NaN value throws std::invalid_argument.
  static float TimeScale();
  static void SetTimeScale(float scale);

  // For hosts only.
  struct HostAccess {
    static void BeginFrame(float unscaledDeltaSeconds, std::int64_t frameCount, double realtimeSeconds);
    static void SetRealtime(double realtimeSeconds);
    // Back to the state before any frame (time scale 1).
    static void Reset();
  };
};

}  // namespace Engine
