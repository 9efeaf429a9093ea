#pragma once
// Handlers of the rate prompt's feature switch.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "model/model_events.h"

namespace Velloran {

// Offers the producer's id and level to the rate feature; publishes RateFeatureActivateEvent when it switches on
// and the player has not rated.
class ProducerLevelUpEventRateFeature final : public AEvent<ProducerLevelUpEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerLevelUpEvent a) override;
};

// Offers the new producer's id and level to the rate feature, publishing nothing.
class ProducerUnlockEventRateFeature final : public AEvent<ProducerUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerUnlockEvent a) override;
};

}  // namespace Velloran
