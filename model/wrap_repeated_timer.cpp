/*
 * Keeps at most one repeating tick on the shared game timers for this entity, marked by a positive
 * timerId.
 */
#include "model/wrap_repeated_timer.h"

#include "framework/timer.h"
#include "model/model_support.h"

namespace Velloran {

bool WrapRepeatedTimerSystem::Start(WrapRepeatedTimer* self, std::int32_t timerInvokeType, std::int64_t dt) {
  if (self->timerId > 0) return false;
  if (dt == 0) dt = TimeScaleComponent::milliSecondUnit;
  ScaleTimerComponent* timers = GameTimers();
  self->timerInvokeType = timerInvokeType;
  self->timerId =
      ScaleTimerComponentSystem::NewRepeatedTimer(timers, dt, timerInvokeType, Ref<Object>(self->Parent()));
  // After a refused interval timerId is not positive, so a later Start may try again.
  return self->timerId > 0;
}

void WrapRepeatedTimerSystem::Stop(WrapRepeatedTimer* self) {
  if (ScaleTimerComponent* timers = GameTimersOrNull())
    ScaleTimerComponentSystem::Remove(timers, &self->timerId);
  self->timerId = 0;
}

bool WrapRepeatedTimerSystem::ReStart(WrapRepeatedTimer* self) {
  // Start would refuse while timerId is set. The earlier interval is not stored: a tick started at
  // 250 ms comes back at 1000 ms.
  Stop(self);
  return Start(self, self->timerInvokeType, TimeScaleComponent::milliSecondUnit);
}

WrapRepeatedTimer* WrapRepeatedTimerFactory::NewChild(Entity* parent) {
  return parent->AddChild<WrapRepeatedTimer>();
}

void WrapRepeatedTimerDestroySystem::Destroy(WrapRepeatedTimer* self) {
  WrapRepeatedTimerSystem::Stop(self);
}

}  // namespace Velloran
