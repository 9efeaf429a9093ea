/*
 * Keeps a daily allowance in two copies, the component's fields for reading and the save record
 * for persistence. Awake fills both, and each later change writes both so that they agree.
 */
#include "model/wrap_daily_times.h"

#include "model/model_support.h"
#include "model/save_restore.h"

namespace Velloran {

namespace {

WrapDailyTimesSaveInfo& Record(WrapDailyTimes* self) {
  return RecordOf(self->WrapDailyTimesSaveInfo, "WrapDailyTimes");
}

}  // namespace

void WrapDailyTimesSystem::ReduceTimes(WrapDailyTimes* self) {
  if (self->times <= 0) return;
  Record(self).times = self->times - 1;
  self->times -= 1;
}

void WrapDailyTimesSystem::ResetTimes(WrapDailyTimes* self) {
  WrapDailyTimesSaveInfo& record = Record(self);
  self->times = self->maxTimes;
  record.times = record.maxTimes;
}

void WrapDailyTimesSystem::DeserializeSaveInfo(WrapDailyTimes* self) {
  WrapDailyTimesSaveInfo& record = Record(self);
  const RestoredRecord loaded = RestoredRecord::OfComponent<WrapDailyTimesSaveInfo>(self);
  // maxTimes is settled first because it bounds times on the next line. Made with 5, a record of
  // maxTimes 3 and times 4 restores as 3 and 3.
  self->maxTimes = record.maxTimes = HoldRestored(loaded, "maxTimes", record.maxTimes, 0, self->maxTimes);
  self->times = record.times = HoldRestored(loaded, "times", record.times, 0, self->maxTimes);
}

WrapDailyTimes* WrapDailyTimesFactory::NewChild(Entity* parent, std::int32_t maxTimes) {
  return parent->AddChild<WrapDailyTimes>(maxTimes);
}

WrapDailyTimes* WrapDailyTimesFactory::NewComponent(Entity* parent, std::int32_t maxTimes) {
  return parent->AddComponent<WrapDailyTimes>(maxTimes);
}

void WrapDailyTimesAwakeSystem::Awake(WrapDailyTimes* self, std::int32_t maxTimes) {
  // A record linked beforehand is kept, but its values are overwritten below, so saved values must
  // be linked after awake and then restored.
  if (!self->WrapDailyTimesSaveInfo)
    self->WrapDailyTimesSaveInfo = std::make_shared<WrapDailyTimesSaveInfo>();
  WrapDailyTimesSaveInfo& record = *self->WrapDailyTimesSaveInfo;
  self->times = record.times = maxTimes;
  self->maxTimes = record.maxTimes = maxTimes;
}

}  // namespace Velloran
