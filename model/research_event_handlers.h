#pragma once
// Handlers of producer events that switch the research features on.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "model/model_events.h"

namespace Velloran {

// Offers the producer's id and level to its world's research and add-option features.
class ProducerLevelUpEventResearchFeature final : public AEvent<ProducerLevelUpEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerLevelUpEvent a) override;
};

// Offers the new producer's id and level to its world's research and add-option features.
class ProducerUnlockEventResearchFeature final : public AEvent<ProducerUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerUnlockEvent a) override;
};

}  // namespace Velloran
