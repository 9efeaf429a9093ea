/*
 * Counts seconds from a repeating timer that Awake creates as a child entity. Start and Stop touch
 * that timer alone, so the count survives a stop and a later Start adds to it until Reset zeroes
 * it.
 */
#include "model/accumulate_second_component.h"

#include <limits>

#include "framework/timer.h"
#include "framework/timer_invoke_type.h"
#include "model/wrap_repeated_timer.h"

namespace Velloran {

bool AccumulateSecondComponentSystem::Start(AccumulateSecondComponent* self) {
  return WrapRepeatedTimerSystem::Start(self->actionTimer, TimerInvokeType::AccumulateSecond,
                                        TimeScaleComponent::milliSecondUnit);
}

void AccumulateSecondComponentSystem::Stop(AccumulateSecondComponent* self) {
  WrapRepeatedTimerSystem::Stop(self->actionTimer);
}

void AccumulateSecondComponentAwakeSystem::Awake(AccumulateSecondComponent* self) {
  self->seconds = 0;
  self->actionTimer = WrapRepeatedTimerFactory::NewChild(self);
}

void AccumulateSecondTimer::Run(AccumulateSecondComponent* self) {
  if (self == nullptr) return;
  // Holds at the int32 maximum, because one more increment would be signed overflow.
  if (self->seconds < std::numeric_limits<std::int32_t>::max()) ++self->seconds;
}

}  // namespace Velloran
