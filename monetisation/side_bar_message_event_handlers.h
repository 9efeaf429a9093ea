#pragma once
// Handlers of the side-bar messages.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "model/model_events.h"

namespace Velloran {

// Offers the producer's id and level to every side-bar message's feature switch.
class ProducerLevelUpEventSideBarMessageFeature final : public AEvent<ProducerLevelUpEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerLevelUpEvent a) override;
};

// Offers the new producer's id and level to every side-bar message's feature switch.
class ProducerUnlockEventSideBarMessageFeature final : public AEvent<ProducerUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerUnlockEvent a) override;
};

}  // namespace Velloran
