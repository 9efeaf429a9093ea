#pragma once
// Handlers of the side-bar ad offers.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "model/model_events.h"

namespace Velloran {

// Resets the daily count of every side-bar offer.
class DailyMidnightCycleEventSideBarAdReset final : public AEvent<DailyMidnightCycleEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, DailyMidnightCycleEvent a) override;
};

// Offers the producer's id and level to every side-bar offer, in collection order.
class ProducerLevelUpEventSideBarFeature final : public AEvent<ProducerLevelUpEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerLevelUpEvent a) override;
};

// Offers the new producer's id and level to every side-bar offer, in collection order.
class ProducerUnlockEventSideBarFeature final : public AEvent<ProducerUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerUnlockEvent a) override;
};

}  // namespace Velloran
