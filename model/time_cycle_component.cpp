/*
 * Attaches the daily midnight cycle when its owner awakes and links the cycle's save record into
 * the owner's record, ready for saving.
 */
#include "model/time_cycle_component.h"

#include "model/daily_midnight_cycle_component.h"
#include "model/model_support.h"

namespace Velloran {

void TimeCycleComponentAwakeSystem::Awake(TimeCycleComponent* self) {
  auto* daily = self->AddComponent<DailyMidnightCycleComponent>();
  RecordOf(self->TimeCycleComponentSaveInfo, "TimeCycleComponent").DailyMidnightCycleComponentSaveInfo =
      daily->DailyMidnightCycleComponentSaveInfo;
}

}  // namespace Velloran
