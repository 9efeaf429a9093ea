/*
 * Keeps a busy flag in step with a countdown: StartAction raises it, and the timer handler lowers
 * it through FinishAction once the timer's Run returns true.
 */
#include "model/wrap_cool_down_component.h"

#include "framework/timer_invoke_type.h"
#include "model/wrap_repeated_rest_timer.h"

namespace Velloran {

bool WrapCoolDownComponentSystem::StartAction(WrapCoolDownComponent* self, std::int64_t duration) {
  if (!WrapRepeatedRestTimerSystem::Start(self->actionTimer, TimerInvokeType::CoolDown, duration))
    return false;
  // Set only after the timer accepts, so a refused start leaves the flag unchanged.
  self->isCoolDown = true;
  return true;
}

void WrapCoolDownComponentAwakeSystem::Awake(WrapCoolDownComponent* self) {
  self->isCoolDown = false;
  self->actionTimer = WrapRepeatedRestTimerFactory::NewChild(self);
}

void WrapCoolDownComponentTimer::Run(WrapCoolDownComponent* self) {
  if (self == nullptr || self->actionTimer == nullptr) return;
  if (WrapRepeatedRestTimerSystem::Run(self->actionTimer)) WrapCoolDownComponentSystem::FinishAction(self);
}

}  // namespace Velloran
