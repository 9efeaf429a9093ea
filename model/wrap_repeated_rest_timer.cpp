/*
 * Runs a countdown from a repeating tick on the game timers plus values mirrored in a save record.
 * Start schedules the tick and fills the values; each tick's handler calls Run, which lowers
 * restTime and ends the countdown through Finish and Stop. The tick itself is not saved, so after
 * a load DeserializeSaveInfo must be followed by Continue to get it going again.
 */
#include "model/wrap_repeated_rest_timer.h"

#include <limits>

#include "framework/time_info.h"
#include "framework/timer.h"
#include "model/model_support.h"
#include "model/save_restore.h"

namespace Velloran {

namespace {

WrapRepeatedRestTimerSaveInfo& Record(WrapRepeatedRestTimer* self) {
  return RecordOf(self->WrapRepeatedRestTimerSaveInfo, "WrapRepeatedRestTimer");
}

// Changes to the mirrored fields go through these Write helpers, so that the record and the
// component stay equal.
void WriteRestTime(WrapRepeatedRestTimer* self, std::int64_t restTime) {
  Record(self).restTime = restTime;
  self->restTime = restTime;
}

void WriteFinishTime(WrapRepeatedRestTimer* self, std::int64_t finishTime) {
  Record(self).finishTime = finishTime;
  self->finishTime = finishTime;
}

void WriteHasTimer(WrapRepeatedRestTimer* self, bool hasTimer) {
  Record(self).hasTimer = hasTimer;
  self->hasTimer = hasTimer;
}

// Leaves hasTimer alone, which lets Continue replace the tick without ending the countdown.
void Unschedule(WrapRepeatedRestTimer* self) {
  if (ScaleTimerComponent* timers = GameTimersOrNull())
    ScaleTimerComponentSystem::Remove(timers, &self->timerId);
  self->timerId = 0;
}

// Throws before anything changes when there are no game timers.
void Schedule(WrapRepeatedRestTimer* self, std::int32_t timerInvokeType) {
  ScaleTimerComponent* timers = GameTimers();
  Unschedule(self);
  self->timerInvokeType = timerInvokeType;
  self->timerId = ScaleTimerComponentSystem::NewRepeatedTimer(timers, TimeScaleComponent::milliSecondUnit,
                                                              timerInvokeType, Ref<Object>(self->Parent()));
}

}  // namespace

// A countdown past its finishTime still has hasTimer set, so it is refused as well until Stop or
// Finish clears the flag.
bool WrapRepeatedRestTimerSystem::CanStart(const WrapRepeatedRestTimer* self, std::int64_t duration) {
  return !self->hasTimer && !IsExpired(self) && duration > 0;
}

bool WrapRepeatedRestTimerSystem::Start(WrapRepeatedRestTimer* self, std::int32_t timerInvokeType,
                                        std::int64_t duration) {
  if (!CanStart(self, duration)) return false;
  // The result is dropped on purpose: asking for the record here makes a failure come before a
  // tick is scheduled, not after.
  RecordOf(self->WrapRepeatedRestTimerSaveInfo, "WrapRepeatedRestTimer");
  Schedule(self, timerInvokeType);
  self->duration = duration;
  WriteRestTime(self, duration);
  WriteFinishTime(self, SaturatingAdd(TimeHelper::ClientFrameTime(), duration));
  WriteHasTimer(self, true);
  return true;
}

bool WrapRepeatedRestTimerSystem::Run(WrapRepeatedRestTimer* self, std::int64_t dt) {
  if (dt == 0) dt = TimeScaleComponent::milliSecondUnit;
  // The end falls on a whole tick: 2500 ms goes to 1500, 500, then -500, so the third tick ends it
  // and Finish replaces the negative rest with 0.
  WriteRestTime(self, SaturatingSub(self->restTime, dt));
  if (self->restTime > 0) return false;
  Finish(self);
  return true;
}

void WrapRepeatedRestTimerSystem::Finish(WrapRepeatedRestTimer* self) {
  Stop(self);
  WriteRestTime(self, 0);
}

// restTime and finishTime keep their last values; Finish is the one that also clears the rest.
void WrapRepeatedRestTimerSystem::Stop(WrapRepeatedRestTimer* self) {
  Unschedule(self);
  WriteHasTimer(self, false);
}

bool WrapRepeatedRestTimerSystem::IsExpired(const WrapRepeatedRestTimer* self) {
  // An idle timer may hold a zero or old finishTime that the clock has long passed, so hasTimer
  // has to be tested too.
  return self->hasTimer && TimeHelper::ClientFrameTime() >= self->finishTime;
}

void WrapRepeatedRestTimerSystem::AddRestTime(WrapRepeatedRestTimer* self, std::int64_t v) {
  if (!self->hasTimer) return;
  // A negative v shortens the countdown; if nothing is left, it still ends at the next Run and not
  // here.
  WriteRestTime(self, SaturatingAdd(self->restTime, v));
  WriteFinishTime(self, SaturatingAdd(self->finishTime, v));
}

bool WrapRepeatedRestTimerSystem::AddRestTimeAndCheckStart(WrapRepeatedRestTimer* self,
                                                           std::int32_t timerInvokeType, std::int64_t v) {
  if (!self->hasTimer) return Start(self, timerInvokeType, v);
  AddRestTime(self, v);
  return false;
}

bool WrapRepeatedRestTimerSystem::ReStart(WrapRepeatedRestTimer* self) {
  if (self->duration <= 0) return false;
  // Start refuses while hasTimer is set, so Stop comes first; it leaves timerInvokeType and
  // duration in place for Start.
  Stop(self);
  return Start(self, self->timerInvokeType, self->duration);
}

bool WrapRepeatedRestTimerSystem::Continue(WrapRepeatedRestTimer* self, std::int32_t timerInvokeType) {
  if (!self->hasTimer || IsExpired(self)) return false;
  Schedule(self, timerInvokeType);
  return self->timerId > 0;
}

void WrapRepeatedRestTimerSystem::DeserializeSaveInfo(WrapRepeatedRestTimer* self) {
  WrapRepeatedRestTimerSaveInfo& record = Record(self);
  self->hasTimer = record.hasTimer;
  // The held value goes back into the record as well, so the two agree from the start.
  self->restTime = record.restTime =
      HoldRestored(RestoredRecord::OfComponent<WrapRepeatedRestTimerSaveInfo>(self), "restTime", record.restTime,
                   std::int64_t{0}, std::numeric_limits<std::int64_t>::max());
  self->finishTime = record.finishTime;
}

WrapRepeatedRestTimer* WrapRepeatedRestTimerFactory::NewChild(Entity* parent) {
  return parent->AddChild<WrapRepeatedRestTimer>();
}

WrapRepeatedRestTimer* WrapRepeatedRestTimerFactory::NewComponent(Entity* parent) {
  return parent->AddComponent<WrapRepeatedRestTimer>();
}

void WrapRepeatedRestTimerAwakeSystem::Awake(WrapRepeatedRestTimer* self) {
  if (!self->WrapRepeatedRestTimerSaveInfo)
    self->WrapRepeatedRestTimerSaveInfo = std::make_shared<WrapRepeatedRestTimerSaveInfo>();
  // This also clears the flag in a record that is already linked, so a loaded record has to be
  // linked after Awake for its countdown to resume.
  WriteHasTimer(self, false);
}

void WrapRepeatedRestTimerDestroySystem::Destroy(WrapRepeatedRestTimer* self) {
  // Stop writes to the record, so without one only the tick is removed.
  if (self->WrapRepeatedRestTimerSaveInfo)
    WrapRepeatedRestTimerSystem::Stop(self);
  else
    Unschedule(self);
}

}  // namespace Velloran
