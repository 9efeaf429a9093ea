/*
 * Holds one process-wide frame record that the host fills at the start of a frame and the getters
 * read back unchanged. Resetting swaps in a fresh record.
 */
#include "platform/time.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {
struct FrameState {
  float delta = 0.0f;
  float unscaledDelta = 0.0f;
  std::int64_t frameCount = 0;
  double realtime = 0.0;
  float timeScale = 1.0f;
};
FrameState gFrame;
}  // namespace

float Time::DeltaTime() { return gFrame.delta; }
float Time::UnscaledDeltaTime() { return gFrame.unscaledDelta; }
float Time::FixedDeltaTime() { return 0.02f; }
std::int64_t Time::FrameCount() { return gFrame.frameCount; }
double Time::RealtimeSinceStartup() { return gFrame.realtime; }
float Time::TimeScale() { return gFrame.timeScale; }

void Time::SetTimeScale(float scale) {
  // Written as a negated comparison so that NaN is refused too; 0 is allowed and stops scaled
  // time.
  if (!(scale >= 0.0f)) throw std::invalid_argument("Time::SetTimeScale: invalid scale " + std::to_string(scale));
  gFrame.timeScale = scale;
}

void Time::HostAccess::BeginFrame(float unscaledDeltaSeconds, std::int64_t frameCount, double realtimeSeconds) {
  gFrame.unscaledDelta = unscaledDeltaSeconds;
  // The scale is applied once here, so SetTimeScale() during a frame shows in DeltaTime() from the
  // next frame on: 0.02 s at scale 0.5 gives 0.01.
  gFrame.delta = unscaledDeltaSeconds * gFrame.timeScale;
  gFrame.frameCount = frameCount;
  gFrame.realtime = realtimeSeconds;
}

void Time::HostAccess::SetRealtime(double realtimeSeconds) { gFrame.realtime = realtimeSeconds; }

void Time::HostAccess::Reset() { gFrame = FrameState{}; }

}  // namespace Engine
