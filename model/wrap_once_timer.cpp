/*
 * Books and cancels one firing on the shared game timers, with timerId as the only mark of whether
 * the slot is taken.
 */
#include "model/wrap_once_timer.h"

#include <cmath>

#include "framework/timer.h"
#include "model/model_support.h"

namespace Velloran {

bool WrapOnceTimerSystem::Start(WrapOnceTimer* self, std::int32_t timerInvokeType, std::int64_t duration) {
  // A timer that has fired keeps its id, so Start is refused until Stop clears it.
  if (self->timerId > 0) return false;
  ScaleTimerComponent* timers = GameTimers();
  // The unscaled clock, which stands still while the game is paused, is the
  // one the timer is due on.
  const auto now = static_cast<std::int64_t>(std::floor(ScaleTimerComponentSystem::GetDeltaNow(timers)));
  self->timerInvokeType = timerInvokeType;
  self->timerId = ScaleTimerComponentSystem::NewOnceTimer(timers, SaturatingAdd(now, duration),
                                                          timerInvokeType, Ref<Object>(self->Parent()));
  return true;
}

void WrapOnceTimerSystem::Stop(WrapOnceTimer* self) {
  // Destroy comes through here too, so absent game timers are tolerated, where Start throws; the
  // id is cleared either way.
  if (ScaleTimerComponent* timers = GameTimersOrNull())
    ScaleTimerComponentSystem::Remove(timers, &self->timerId);
  self->timerId = 0;
}

WrapOnceTimer* WrapOnceTimerFactory::NewChild(Entity* parent) {
  return parent->AddChild<WrapOnceTimer>();
}

void WrapOnceTimerDestroySystem::Destroy(WrapOnceTimer* self) {
  WrapOnceTimerSystem::Stop(self);
}

}  // namespace Velloran
