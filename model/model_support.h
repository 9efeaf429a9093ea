#pragma once
// Plumbing shared by the production model: the loaded tables, the game timer
// service, an owner's save record, publishing an entity's events, and 64-bit
// arithmetic narrowed without overflow.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "config/tables.h"
#include "framework/entity.h"
#include "framework/event_system.h"
#include "framework/timer.h"

namespace Velloran {

// The tables of TaviskConfigComponent::Instance. Throws std::logic_error when
// the component is absent or its tables are not loaded.
const Tables& ConfigTables();

// The root scene's unscaled timer component, on which every gameplay timer
// runs. Throws std::logic_error when no live TimeScaleComponent exists.
ScaleTimerComponent* GameTimers();
// The same, or null (for stopping timers while the scene is torn down).
ScaleTimerComponent* GameTimersOrNull();

// The record an owner writes through to. Throws std::logic_error naming the
// owner and the record type when the owner holds none (a restore that linked
// a null record).
template <class R>
R& RecordOf(const std::shared_ptr<R>& record, std::string_view owner) {
  if (!record) throw std::logic_error(std::string(owner) + " has no " + std::string(R::kSaveName));
  return *record;
}

// The scene an entity's events go to: its domain scene, else the root scene;
// null when neither exists.
EntityScene* EventSceneOf(const Entity* self);

// Publishes event on EventSceneOf(self); nothing when there is no scene.
template <class E>
void PublishOn(const Entity* self, const E& event) {
  if (EntityScene* scene = EventSceneOf(self)) EntityEventSystem::Instance()->Publish(scene, event);
}

// a + b, held at the int64 limits instead of overflowing.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);
// a - b, held at the int64 limits instead of overflowing.
std::int64_t SaturatingSub(std::int64_t a, std::int64_t b);
// v held inside the int32 range.
std::int32_t SaturateToInt32(std::int64_t v);

}  // namespace Velloran
