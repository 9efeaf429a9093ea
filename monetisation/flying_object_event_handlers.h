#pragma once
// Handlers of the flying bonus object.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "model/model_events.h"

namespace Velloran {

// Resets the flying objects' daily count.
class DailyMidnightCycleEventFlyingObjectReset final : public AEvent<DailyMidnightCycleEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, DailyMidnightCycleEvent a) override;
};

// Offers the producer's id and level to the flying-object feature switch.
class ProducerLevelUpEventFlyingObjectFeature final : public AEvent<ProducerLevelUpEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerLevelUpEvent a) override;
};

// Offers the new producer's id and level to the flying-object feature switch.
class ProducerUnlockEventFlyingObjectFeature final : public AEvent<ProducerUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerUnlockEvent a) override;
};

}  // namespace Velloran
