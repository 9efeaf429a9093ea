/*
 * Keeps a countdown to the coming midnight running from one session to the next. Awake makes the
 * child timer and links its record, DeserializeSaveInfo then picks up whatever that record holds,
 * and each tick enters through Run, which moves on to FinishAction once the child reports the end.
 */
#include "model/daily_midnight_cycle_component.h"

#include <stdexcept>

#include "framework/root.h"
#include "framework/time_info.h"
#include "framework/timer_invoke_type.h"
#include "model/model_events.h"
#include "model/model_support.h"
#include "model/time_function.h"
#include "model/wrap_repeated_rest_timer.h"

namespace Velloran {

namespace {

WrapRepeatedRestTimer* Timer(const DailyMidnightCycleComponent* self) {
  if (self->actionTimer == nullptr) throw std::logic_error("DailyMidnightCycleComponent has no countdown");
  return self->actionTimer;
}

}  // namespace

bool DailyMidnightCycleComponentSystem::StartAction(DailyMidnightCycleComponent* self) {
  const std::int64_t now = TimeHelper::ClientFrameTime();
  // The frame time is read once for both terms, so the duration matches the day that was looked
  // up: one hour before midnight it is exactly one hour.
  return WrapRepeatedRestTimerSystem::Start(Timer(self), TimerInvokeType::DailyMidnightCycle,
                                            TimeFunction::GetTomorrowMidnightTimestamp(now) - now);
}

void DailyMidnightCycleComponentSystem::FinishAction(DailyMidnightCycleComponent* self) {
  PublishOn(self, DailyMidnightCycleEvent{});
  StartAction(self);
}

bool DailyMidnightCycleComponentSystem::ContinueAction(DailyMidnightCycleComponent* self) {
  return WrapRepeatedRestTimerSystem::Continue(Timer(self), TimerInvokeType::DailyMidnightCycle);
}

void DailyMidnightCycleComponentSystem::DeserializeSaveInfo(DailyMidnightCycleComponent* self) {
  WrapRepeatedRestTimer* timer = Timer(self);
  if (WrapRepeatedRestTimerSystem::IsExpired(timer)) {
    // The expired countdown is closed first, because FinishAction goes on to StartAction, which
    // refuses while a countdown runs.
    WrapRepeatedRestTimerSystem::Finish(timer);
    FinishAction(self);
  } else if (WrapRepeatedRestTimerSystem::HasTimer(timer)) {
    ContinueAction(self);
  } else {
    StartAction(self);
  }
}

void DailyMidnightCycleComponentAwakeSystem::Awake(DailyMidnightCycleComponent* self) {
  self->actionTimer = WrapRepeatedRestTimerFactory::NewChild(self);
  RecordOf(self->DailyMidnightCycleComponentSaveInfo, "DailyMidnightCycleComponent")
      .WrapRepeatedRestTimerSaveInfo = self->actionTimer->WrapRepeatedRestTimerSaveInfo;
}

void DailyMidnightCycleTimer::Run(DailyMidnightCycleComponent* self) {
  // A tick that finds no component or countdown is dropped here, whereas Timer() would throw.
  if (self == nullptr || self->actionTimer == nullptr) return;
  if (WrapRepeatedRestTimerSystem::Run(self->actionTimer))
    DailyMidnightCycleComponentSystem::FinishAction(self);
}

}  // namespace Velloran
