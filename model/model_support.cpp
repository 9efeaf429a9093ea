/*
 * Shared helpers of the model: access to the configuration, game timers and event scene, and
 * integer arithmetic that stops at the limits of its type instead of overflowing.
 */
#include "model/model_support.h"

#include <limits>

#include "config/tavisk_config_component.h"
#include "framework/root.h"

namespace Velloran {

const Tables& ConfigTables() {
  TaviskConfigComponent* config = TaviskConfigComponent::Instance;
  if (config == nullptr || config->IsDisposed())
    throw std::logic_error("configuration tables are not loaded: no TaviskConfigComponent");
  return config->GetTables();
}

// Null covers each missing link: no time scale, a disposed one, or a timer component that is
// absent or disposed. GameTimers turns that null into an exception.
ScaleTimerComponent* GameTimersOrNull() {
  TimeScaleComponent* scale = TimeScaleComponent::Instance;
  if (scale == nullptr || scale->IsDisposed()) return nullptr;
  ScaleTimerComponent* timers = scale->unscaleTimerComponent;
  return timers && !timers->IsDisposed() ? timers : nullptr;
}

ScaleTimerComponent* GameTimers() {
  ScaleTimerComponent* timers = GameTimersOrNull();
  if (timers == nullptr) throw std::logic_error("no game timers: the root scene has no TimeScaleComponent");
  return timers;
}

EntityScene* EventSceneOf(const Entity* self) {
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  // An entity outside any scene falls back to the root scene.
  return scene ? scene : Root::RootScene();
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  // The limit is tested before adding, as signed overflow is undefined. With a = kMax - 2 and b =
  // 5, a exceeds kMax - 5, so the result is kMax.
  if (b > 0 && a > kMax - b) return kMax;
  if (b < 0 && a < kMin - b) return kMin;
  return a + b;
}

std::int64_t SaturatingSub(std::int64_t a, std::int64_t b) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  // Does not negate b, which would overflow for kMin; there kMax + b is -1, so every a from 0 up
  // gives kMax.
  if (b < 0 && a > kMax + b) return kMax;
  if (b > 0 && a < kMin + b) return kMin;
  return a - b;
}

std::int32_t SaturateToInt32(std::int64_t v) {
  if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

}  // namespace Velloran
